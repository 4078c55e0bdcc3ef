// The controller makes its dropped cascade and end steps again in place: a step that the
// caller still holds is never made again and keeps its records, and a dropped one comes back
// with only the new step's records.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapFillStrategy.h"
#include "support/Data/SettleWorkload.h"
#include "support/Data/StepRecordText.h"

namespace {

using testing_support::SettleWorkload;
using testing_support::StepRecordText;

struct PlayedMove {
    std::vector<std::shared_ptr<KQCellMapStablizeStep>> steps;
    std::vector<std::string> records;
};

// One move's steps, each held, with its records as text when it was made.
PlayedMove PlayHolding(SettleWorkload& game) {
    const SettleWorkload::Swap swap = game.PickSwap();
    KQCellMapController& controller = *game.GetController();
    EXPECT_EQ(controller.SwitchCell(swap.from, swap.to), KQCellMapController::kSwitchAccepted);
    PlayedMove played;
    for (std::shared_ptr<KQCellMapStablizeStep> step = controller.Stablize(true, true); step;
         step = step->Stablize()) {
        played.steps.push_back(step);
        played.records.push_back(StepRecordText(*step));
    }
    return played;
}

TEST(KQCellMapControllerKeptStepsTest, HeldStepsKeepTheirRecordsAndDroppedOnesAreMadeAgain) {
    SettleWorkload game(6, 4);
    game.KeepViewRecords();
    // Steps held over many moves: every one is its own and its records stay as made.
    std::vector<PlayedMove> held;
    std::set<const KQCellMapStablizeStep*> made;
    size_t steps = 0;
    for (int32_t move = 0; move < 20; ++move) {
        held.push_back(PlayHolding(game));
        for (const std::shared_ptr<KQCellMapStablizeStep>& step : held.back().steps) {
            made.insert(step.get());
            ++steps;
        }
    }
    EXPECT_EQ(made.size(), steps) << "a step still held was made again";
    for (const PlayedMove& played : held) {
        for (size_t i = 0; i < played.steps.size(); ++i) {
            EXPECT_EQ(StepRecordText(*played.steps[i]), played.records[i]);
        }
    }
    // Once dropped, steps are made again in place, with the records of the new step only.
    held.clear();
    std::set<const KQCellMapStablizeStep*> again;
    for (int32_t move = 0; move < 20; ++move) {
        const PlayedMove played = PlayHolding(game);
        for (size_t i = 0; i < played.steps.size(); ++i) {
            again.insert(played.steps[i].get());
            EXPECT_EQ(StepRecordText(*played.steps[i]), played.records[i]);
        }
    }
    size_t madeAgain = 0;
    for (const KQCellMapStablizeStep* step : again) {
        madeAgain += made.count(step);
    }
    EXPECT_GT(madeAgain, 0U);
}

// The same game played with every step dropped at once (steps made again) and with every
// step held (all new) gives the same records. The games share the random pieces and ids, so
// they are played one after the other.
std::vector<std::string> PlayGame(bool holdSteps) {
    KQCellMapFillStrategy2::ResetDiagonalChoice();
    SettleWorkload game(5, 8);
    game.KeepViewRecords();
    std::vector<PlayedMove> held;
    std::vector<std::string> moves;
    for (int32_t move = 0; move < 40; ++move) {
        std::string records;
        if (holdSteps) {
            held.push_back(PlayHolding(game));
            for (const std::string& step : held.back().records) {
                records += step;
            }
        } else {
            game.Play(game.PickSwap(), [&records](const KQCellMapStablizeStep& step) {
                records += StepRecordText(step);
            });
        }
        moves.push_back(records);
    }
    return moves;
}

TEST(KQCellMapControllerKeptStepsTest, StepsMadeAgainCarryTheSameRecordsAsNewOnes) {
    const std::vector<std::string> dropped = PlayGame(false);
    const std::vector<std::string> kept = PlayGame(true);
    ASSERT_EQ(dropped.size(), kept.size());
    for (size_t move = 0; move < dropped.size(); ++move) {
        ASSERT_EQ(dropped[move], kept[move]) << "move " << move;
    }
}

}  // namespace
