/*
 * Checks how a conveyor square finds the neighbours that feed it and whether it is drawn as a
 * corner. Boards are built from rows of text, top row first, where >U, >R, >D and >L are conveyor
 * squares pointing up, right, down and left. A neighbour feeds a square when it points at it, and
 * the first feeder found decides both the corner flag and the rotation. Rotations 1 to 8 stand for
 * the eight turns, and 0 for no corner.
 */
#include "Classes/MatchKernel/Puzzle/KQCell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Data/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::TestBoard;

// The square asked about is always the centre (1, 1) of a 3 x 3 board.
TEST(KQCellConveyorTest, CornerPiecesFollowTheFirstFeeder) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool corner;
        int rotation;
    };
    // The names give the direction in which the feeder points, not where it lies: a left feeder is
    // the square on the right pointing left. In the last case the left and right neighbours both
    // feed the centre; the left one is found first, so the rotation is 3 and not the 1 that the
    // right one alone would give.
    const std::vector<Case> cases = {
        {"left feeder into up", {". . .", ". >U >L", ". . ."}, true, 1},
        {"left feeder into down", {". . .", ". >D >L", ". . ."}, true, 2},
        {"right feeder into up", {". . .", ">R >U .", ". . ."}, true, 3},
        {"right feeder into down", {". . .", ">R >D .", ". . ."}, true, 4},
        {"up feeder into left", {". . .", ". >L .", ". >U ."}, true, 5},
        {"up feeder into right", {". . .", ". >R .", ". >U ."}, true, 6},
        {"down feeder into left", {". >D .", ". >L .", ". . ."}, true, 7},
        {"down feeder into right", {". >D .", ". >R .", ". . ."}, true, 8},
        {"straight, fed from its back", {". . .", ". >U .", ". >U ."}, false, 0},
        {"no feeder", {". . .", ">U >U >D", ". . ."}, false, 0},
        {"neighbour pointing back from its own direction", {". . .", ". >R >L", ". . ."}, false, 0},
        {"a feeder that is no conveyor square", {". . .", ". >U 1", ". . ."}, false, 0},
        {"not a conveyor", {". . .", ">R 1 .", ". . ."}, false, 0},
        // Left, up, right, down: the straight feeder above is found before the one on the right.
        {"first feeder straight", {". >D .", ". >D >L", ". . ."}, false, 0},
        {"first feeder on the left", {". . .", ">R >U >L", ". . ."}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        ASSERT_TRUE(board.map);
        EXPECT_EQ(board.cell(1, 1)->IsCornerConveyor(), c.corner);
        EXPECT_EQ(board.cell(1, 1)->GetCornerConveyorRotation(), c.rotation);
    }
}

TEST(KQCellConveyorTest, FeedersAreNeighboursPointingAtTheSquare) {
    TestBoard board = BuildBoard({">D >D .", ">R >U >L", ". >U ."});
    ASSERT_TRUE(board.map);
    std::shared_ptr<KQCell> centre = board.cell(1, 1);
    EXPECT_EQ(centre->GetConveyorFeeder(KQDIRECTION_LEFT), board.cell(0, 1));
    EXPECT_EQ(centre->GetConveyorFeeder(KQDIRECTION_UP), board.cell(1, 0));
    EXPECT_EQ(centre->GetConveyorFeeder(KQDIRECTION_RIGHT), board.cell(2, 1));
    EXPECT_EQ(centre->GetConveyorFeeder(KQDIRECTION_DOWN), board.cell(1, 2));
    // NONE starts the search at the beginning of the order, which finds the left neighbour.
    // Passing LEFT moves on to the next feeder, the one above.
    EXPECT_EQ(centre->FindConveyorFeeder(KQDIRECTION_NONE), board.cell(0, 1));
    EXPECT_EQ(centre->FindConveyorFeeder(KQDIRECTION_LEFT), board.cell(1, 0));
    // (0, 0) points down at (0, 1), which is next to it, not at the centre.
    EXPECT_EQ(board.cell(0, 1)->GetConveyorFeeder(KQDIRECTION_UP), board.cell(0, 0));
    // Its right neighbour points down and the one below points right, so neither feeds the corner
    // square and the result is null.
    EXPECT_FALSE(board.cell(0, 0)->FindConveyorFeeder(KQDIRECTION_NONE));
}

// Being a conveyor depends on the cell type alone, but feeders are looked up through the map.
// Without one, the search must return null and the corner queries fall back to false and 0.
TEST(KQCellConveyorTest, ACellWithoutMapHasNoFeeder) {
    std::shared_ptr<KQCell> cell = KQCell::Create();
    cell->SetCellType(6);
    EXPECT_TRUE(cell->IsConveyor());
    EXPECT_FALSE(cell->FindConveyorFeeder(KQDIRECTION_NONE));
    EXPECT_FALSE(cell->IsCornerConveyor());
    EXPECT_EQ(cell->GetCornerConveyorRotation(), 0);
}
