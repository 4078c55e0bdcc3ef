// Whole moves as the presentation plays them: the swap, then every step the last one
// answers, until none follows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "support/Data/BoardBuilder.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

using StepPtr = std::shared_ptr<KQCellMapStablizeStep>;
using Kinds = std::vector<KQSTABLIZE_STEP_TYPE>;

constexpr KQSTABLIZE_STEP_TYPE kCascade = KQSTABLIZE_STEP_TYPE_STABLIZE;
constexpr KQSTABLIZE_STEP_TYPE kShuffle = KQSTABLIZE_STEP_TYPE_SHUFFLE;
constexpr KQSTABLIZE_STEP_TYPE kStash = KQSTABLIZE_STEP_TYPE_STASH;
constexpr KQSTABLIZE_STEP_TYPE kEnd = KQSTABLIZE_STEP_TYPE_END;
constexpr KQSTABLIZE_STEP_TYPE kAfterEnd = KQSTABLIZE_STEP_TYPE_AFTER_END;

// More steps than any of these moves takes: a move that does not end fails the test.
constexpr size_t kMaxSteps = 100;

struct PlayedMove {
    int32_t swap = -1;
    std::vector<StepPtr> steps;

    Kinds kinds() const {
        Kinds kinds;
        for (const StepPtr& step : steps) {
            kinds.push_back(step->GetStepType());
        }
        return kinds;
    }
    int count(KQSTABLIZE_STEP_TYPE kind) const {
        int n = 0;
        for (const StepPtr& step : steps) {
            n += step->GetStepType() == kind;
        }
        return n;
    }
};

class MoveTest : public ::testing::Test {
protected:
    void Build(const std::vector<std::string>& rows) {
        board = BuildBoard(rows, level);
        controller = KQCellMapController::Create();
        ASSERT_TRUE(controller->Init(level, board.map));
        level->controller = controller;
    }

    // The level's swap and then the steps, as the presentation asks for them.
    PlayedMove Play(const KQCELLINDEX& a, const KQCELLINDEX& b, size_t maxSteps = kMaxSteps) {
        PlayedMove move;
        move.swap = controller->SwitchCell(a, b);
        if (move.swap != KQCellMapController::kSwitchAccepted) {
            return move;
        }
        for (StepPtr step = controller->Stablize(true, true); step; step = step->Stablize()) {
            move.steps.push_back(step);
            if (move.steps.size() > maxSteps) {
                ADD_FAILURE() << "the move does not end";
                break;
            }
        }
        return move;
    }

    // After the given pieces, n pieces of the six colours at random (seeded).
    void ThenRandomPieces(size_t n) {
        for (size_t i = 0; i < n; ++i) {
            level->newObjectTypes.push_back(1 + static_cast<KQOBJECT_TYPE>(KQRandomNext() % 6));
        }
    }

    std::shared_ptr<FakeLevelRuntime> level = std::make_shared<FakeLevelRuntime>();
    TestBoard board;
    std::shared_ptr<KQCellMapController> controller;
};

// Row 0 generates. Swapping (1, 0) and (1, 1) lines up the three 1s of row 0.
const std::vector<std::string> kBoard = {
    "1 2 1 3 4", "3 1 4 5 6", "4 5 6 1 2", "5 6 2 3 4", "6 3 5 2 1",
};

}  // namespace

TEST_F(MoveTest, AMoveCascadesLetsTheClimbersClimbShufflesTheDeadBoardAndEnds) {
    KQRandomSeed(1);
    std::vector<std::string> rows = kBoard;
    rows[4] = "6 3 5 2 1C";
    Build(rows);
    level->targetTypes = {{3, false}};
    // The first refill lines up four 3s in row 0; the second settles the board, which is
    // then left without a move.
    level->newObjectTypes = {3, 3, 3, 5, 6, 5, 6};

    const PlayedMove move = Play({1, 0}, {1, 1});
    ASSERT_EQ(move.swap, KQCellMapController::kSwitchAccepted);
    ASSERT_EQ(move.kinds(), (Kinds{kCascade, kCascade, kStash, kShuffle, kEnd}));
    for (const StepPtr& step : move.steps) {
        EXPECT_TRUE(step->IsMove());
    }
    // Each cascade carries its erasures and the falls that refill them.
    EXPECT_EQ(move.steps[0]->GetErasedObjects().at(0).size(), 3u);
    EXPECT_EQ(move.steps[1]->GetErasedObjects().at(0).size(), 4u);
    EXPECT_EQ(move.steps[0]->GetMoveFrames().m_aFrames.size(), 3u);
    EXPECT_EQ(move.steps[1]->GetMoveFrames().m_aFrames.size(), 4u);
    EXPECT_EQ(level->FeedCount(3), 4);
    // The climber rose past the piece above it; it is not shuffled.
    EXPECT_EQ(move.steps[2]->GetClimberResult().m_aClimbChains.size(), 1u);
    EXPECT_TRUE(board.object(4, 3)->IsClimber());
    EXPECT_EQ(move.steps[3]->GetShuffleResult().size(), 24u);

    // The shuffled board has a move: the level is stored and the move is over.
    EXPECT_TRUE(board.map->CheckIsStable());
    EXPECT_TRUE(board.map->HasPossibleMove(false));
    EXPECT_FALSE(level->shuffleFailed);
    EXPECT_EQ(controller->GetMovePhase(), 2);
    EXPECT_EQ(level->storeCount, 1);
    EXPECT_EQ(level->extraStepQueries, (std::vector<bool>{false}));
}

TEST_F(MoveTest, ARefusedOrUndoneSwapPlaysNoStep) {
    Build(kBoard);
    EXPECT_EQ(Play({0, 0}, {2, 0}).swap, KQCellMapController::kSwitchRefused);
    EXPECT_EQ(Play({3, 3}, {4, 3}).swap, KQCellMapController::kSwitchUndone);
    EXPECT_EQ(level->storeCount, 0);
    EXPECT_EQ(controller->GetMovePhase(), 0);
}

TEST_F(MoveTest, TheConveyorsTurnOncePerMoveFromTheSecondMoveOn) {
    std::vector<std::string> rows = kBoard;
    // A loop of four conveyor squares in the bottom left corner.
    rows[3] = ">5R >6D 2 3 4";
    rows[4] = ">6U >3L 5 2 1";
    Build(rows);
    KQRandomSeed(2);
    level->newObjectTypes = {4, 5, 6};
    ThenRandomPieces(200);

    const PlayedMove first = Play({1, 0}, {1, 1});
    ASSERT_EQ(first.swap, KQCellMapController::kSwitchAccepted);
    EXPECT_EQ(first.count(kStash), 0);
    EXPECT_EQ(first.kinds().back(), kEnd);
    EXPECT_EQ(controller->GetMovePhase(), 2);

    for (int moveNumber = 2; moveNumber <= 3; ++moveNumber) {
        SCOPED_TRACE(moveNumber);
        const KQPossibleMoveList moves = board.map->FindAllPossibleMove(false);
        ASSERT_FALSE(moves.empty());
        const PlayedMove next =
            Play(moves.front().m_pObject->GetParentCell()->GetIndex(), moves.front().m_kDestIndex);
        ASSERT_EQ(next.swap, KQCellMapController::kSwitchAccepted);
        int conveyorTurns = 0;
        for (const StepPtr& step : next.steps) {
            conveyorTurns += !step->GetCycleObjectsMoved().empty();
        }
        EXPECT_EQ(conveyorTurns, 1);

        EXPECT_EQ(next.kinds().back(), kEnd);
        EXPECT_FALSE(controller->IsConveyorMoved());
    }
    EXPECT_EQ(level->storeCount, 3);
}

TEST_F(MoveTest, TheOffBoardObjectsStepFollowsTheEndAndLeadsToAnotherEnd) {
    Build(kBoard);
    level->newObjectTypes = {2, 3, 4};
    level->possibleMoveExists = true;
    const StepPtr offBoard = KQCellMapStablizeStep::Create(kAfterEnd);
    ASSERT_TRUE(offBoard->Init(controller, {}));
    level->extraSteps = {offBoard};

    const PlayedMove move = Play({1, 0}, {1, 1});
    EXPECT_EQ(move.kinds(), (Kinds{kCascade, kEnd, kAfterEnd, kEnd}));
    EXPECT_FALSE(move.steps[3]->IsMove());
    EXPECT_EQ(level->extraStepQueries, (std::vector<bool>{false, false}));
    EXPECT_EQ(level->storeCount, 1);
}

TEST_F(MoveTest, ShufflesThatNeverLeaveAMoveAreBoundedAndFailTheLevel) {
    KQRandomSeed(9);
    Build(kBoard);
    ThenRandomPieces(500);
    // The level never sees a move, whatever the shuffles arrange.
    level->possibleMoveExists = false;
    LogCapture log;
    const PlayedMove move = Play({1, 0}, {1, 1});
    EXPECT_EQ(move.count(kShuffle), 10);
    EXPECT_EQ(move.count(kEnd), 0);
    EXPECT_TRUE(level->shuffleFailed);
    EXPECT_TRUE(log.contains("Shuffles keep leaving no move", 2));
    EXPECT_EQ(level->storeCount, 0);

    // The next move's end step lets the level shuffle again (were it still playing).
    level->shuffleFailed = false;
    level->possibleMoveExists = true;
    EXPECT_EQ(controller->CreateEndStep(true)->GetStepType(), kEnd);
    EXPECT_NE(controller->CreateShuffleStep(true), nullptr);
}

TEST_F(MoveTest, ACascadeThatNeverRestsEndsAtItsBoundAndFailsTheSettle) {
    constexpr int32_t bound = KQCellMapController::kMaxSettleCascades;
    KQRandomSeed(3);
    Build(kBoard);
    ThenRandomPieces(200);
    // A move that comes to rest: the next move counts its cascades from this end step.
    const PlayedMove first = Play({1, 0}, {1, 1});
    ASSERT_EQ(first.kinds().back(), kEnd);
    ASSERT_GE(first.count(kCascade), 1);
    const int32_t stored = level->storeCount;

    // From now on every new piece is a 1: the refills keep lining up under the top row.
    level->newObjectTypes.clear();
    level->newObjectType = 1;
    const KQPossibleMoveList moves = board.map->FindAllPossibleMove(false);
    ASSERT_FALSE(moves.empty());
    LogCapture log;
    const PlayedMove runaway = Play(moves.front().m_pObject->GetParentCell()->GetIndex(),
                                    moves.front().m_kDestIndex, bound + 10);
    ASSERT_EQ(runaway.swap, KQCellMapController::kSwitchAccepted);
    EXPECT_EQ(runaway.count(kCascade), bound);
    EXPECT_EQ(runaway.steps.size(), static_cast<size_t>(bound));
    EXPECT_TRUE(level->IsSettleFailed());
    EXPECT_TRUE(log.contains(
        "The board did not come to rest after " + std::to_string(bound) + " cascades", 2));
    EXPECT_EQ(level->storeCount, stored);

    // A failed settle makes no more steps.
    EXPECT_EQ(controller->Stablize(true, true), nullptr);
    EXPECT_TRUE(log.contains("Settle has failed, no more step", 2));
}

TEST_F(MoveTest, ARestoredLevelWaitsForItsFirstEndedMoveBeforeTheStash) {
    std::vector<std::string> rows = kBoard;
    rows[4] = "6 3 5 2 1C";
    Build(rows);
    controller->Parse(Json::Value(Json::objectValue));
    KQRandomSeed(2);
    ThenRandomPieces(200);

    // The climber would climb in a level that was not restored.
    const PlayedMove restored = Play({1, 0}, {1, 1});
    EXPECT_EQ(restored.kinds(), (Kinds{kCascade, kEnd}));
    EXPECT_EQ(controller->GetMovePhase(), 2);

    // Once a move has ended the climbers get their turn again.
    const KQPossibleMoveList moves = board.map->FindAllPossibleMove(false);
    ASSERT_FALSE(moves.empty());
    const PlayedMove next =
        Play(moves.front().m_pObject->GetParentCell()->GetIndex(), moves.front().m_kDestIndex);
    ASSERT_EQ(next.swap, KQCellMapController::kSwitchAccepted);
    EXPECT_EQ(next.kinds(), (Kinds{kCascade, kStash, kEnd}));
    EXPECT_EQ(next.steps[1]->GetClimberResult().m_aClimbChains.size(), 1u);
}
