// Thousands of random legal swaps on an evolving plain board: after every move the board
// must be full, at rest, playable and hold as many pieces as it has squares; without move
// frames the same game leaves the same boards.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapFillStrategy.h"
#include "support/Data/SettleWorkload.h"

namespace {

using testing_support::SettleWorkload;

int32_t PieceCount(const KQCellMap& map) {
    int32_t pieces = 0;
    for (int32_t y = 0; y < SettleWorkload::kSize; ++y) {
        for (int32_t x = 0; x < SettleWorkload::kSize; ++x) {
            pieces += map.GetObjectPtr(x, y) != nullptr;
        }
    }
    return pieces;
}

class KQCellMapControllerSettleTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(KQCellMapControllerSettleTest, EveryMoveLeavesAFullStablePlayableBoard) {
    constexpr int32_t kMoves = 2000;
    SettleWorkload game(GetParam(), 7);
    KQCellMap& map = *game.GetCellMap();
    int64_t cascades = 0;
    int64_t shuffles = 0;
    for (int32_t move = 0; move < kMoves; ++move) {
        const SettleWorkload::Settle settle = game.Play(game.PickSwap());
        cascades += settle.cascades;
        shuffles += settle.shuffles;
        ASSERT_TRUE(map.FindAllEmptyValidCell().empty()) << "move " << move;
        ASSERT_EQ(PieceCount(map), SettleWorkload::kSize * SettleWorkload::kSize)
            << "move " << move;
        ASSERT_TRUE(map.CheckIsStable()) << "move " << move;
        ASSERT_TRUE(map.HasPossibleMove(false)) << "move " << move;
        ASSERT_FALSE(map.FindAllPossibleMove(false).empty()) << "move " << move;
    }
    // Every accepted swap erases at least once.
    EXPECT_GE(cascades, kMoves);
    // Fewer colours leave fewer dead boards, but over thousands of moves some come.
    RecordProperty("shuffles", static_cast<int>(shuffles));
}

// The boards after each move of a seeded game, the steps that carried move frames or plus
// records, and the pieces erased.
struct FramedGame {
    std::vector<Json::Value> boards;
    int32_t framedSteps = 0;
    int32_t scoredSteps = 0;
    int32_t cleared = 0;
};

FramedGame PlayGame(int32_t colours, bool viewRecords) {
    constexpr int32_t kMoves = 200;
    KQCellMapFillStrategy2::ResetDiagonalChoice();
    SettleWorkload game(colours, 9);
    if (viewRecords) {
        game.KeepViewRecords();
    }
    FramedGame played;
    for (int32_t move = 0; move < kMoves; ++move) {
        played.cleared += game.Play(game.PickSwap(),
                                    [&played](const KQCellMapStablizeStep& step) {
                                        played.framedSteps +=
                                            step.GetMoveFrames().m_iFrameCount > 0;
                                        played.scoredSteps += !step.GetObjectsScored().empty();
                                    })
                              .cleared;
        played.boards.push_back(game.GetCellMap()->toJSON());
    }
    return played;
}

TEST_P(KQCellMapControllerSettleTest, WithoutViewRecordsTheSameGameLeavesTheSameBoards) {
    const FramedGame framed = PlayGame(GetParam(), true);
    const FramedGame plain = PlayGame(GetParam(), false);
    EXPECT_GE(framed.framedSteps, static_cast<int32_t>(framed.boards.size()))
        << "every cascade's fill has frames";
    EXPECT_EQ(plain.framedSteps, 0);
    EXPECT_GT(framed.scoredSteps, 0);
    EXPECT_EQ(plain.scoredSteps, 0);
    EXPECT_EQ(plain.cleared, framed.cleared);
    ASSERT_EQ(plain.boards.size(), framed.boards.size());
    for (size_t move = 0; move < plain.boards.size(); ++move) {
        ASSERT_EQ(plain.boards[move], framed.boards[move]) << "move " << move;
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, KQCellMapControllerSettleTest, ::testing::Values(6, 5));

}  // namespace
