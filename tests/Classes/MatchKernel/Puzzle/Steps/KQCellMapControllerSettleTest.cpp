// Thousands of random legal swaps on an evolving plain board: after every move the board
// must be full, at rest, playable and hold as many pieces as it has squares.

#include <gtest/gtest.h>

#include <cstdint>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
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

INSTANTIATE_TEST_SUITE_P(Colours, KQCellMapControllerSettleTest, ::testing::Values(6, 5));

}  // namespace
