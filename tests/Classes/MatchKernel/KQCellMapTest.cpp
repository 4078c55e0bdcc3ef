/*
 * Checks that a board drawn as text becomes the cells and objects it shows.
 */
#include "Classes/MatchKernel/KQCellMap.h"

#include <gtest/gtest.h>

#include "support/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::TestBoard;

TEST(KQCellMapTest, BuildsTheDrawnBoard) {
    // Positions are (column, row) from the top left. The token "_" gives a cell without an object,
    // and "#3" a cell of type 2 that holds one.
    TestBoard board = BuildBoard({
        ". . . .",
        "1 _ #3 12",
        "2 3f 44 7s1",
        "1a 2C 3 @_c",
    });
    ASSERT_EQ(board.map->GetMapSize(), 4);
    EXPECT_EQ(board.cell(0, 0)->GetCellType(), 0);
    EXPECT_EQ(board.object(1, 1), nullptr);
    EXPECT_EQ(board.cell(2, 1)->GetCellType(), 2);
    EXPECT_EQ(board.object(3, 1)->GetType(), 12);
    EXPECT_TRUE(board.cell(1, 2)->IsFrozen());
    EXPECT_EQ(board.object(3, 2)->GetState(), 1);
    EXPECT_TRUE(board.object(0, 3)->IsAngry());
    EXPECT_TRUE(board.object(1, 3)->IsClimber());
    EXPECT_EQ(board.cell(3, 3)->GetCellType(), 4);
    EXPECT_TRUE(board.cell(3, 3)->IsCollectible());
    EXPECT_EQ(board.object(2, 1)->GetParentCell(), board.cell(2, 1));
    EXPECT_EQ(board.map->GetLevel(), board.level);
}
