/*
 * Checks how the board reads and rewrites its conveyor squares. The first tests follow the stored
 * directions from square to square and ask whether a layout gives each square one successor. The
 * later ones let the board turn the directions into a single loop, clockwise or not, from a given
 * start square. Two helpers reduce a board to plain values, one letter per square for directions
 * and pairs of squares for successors, so that a whole board is compared in one expectation.
 */
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/Data/BoardBuilder.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

using Square = std::pair<int, int>;

// The board's conveyor directions, one letter per square ("." for other squares).
std::vector<std::string> DirectionsOf(const TestBoard& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.map->GetMapSize(); ++y) {
        std::string row;
        for (int x = 0; x < board.map->GetMapSize(); ++x) {
            std::shared_ptr<KQCell> cell = board.cell(x, y);
            // Squares that are no conveyor are marked before the direction is looked at, so a
            // direction such a square may hold has no effect on the comparison.
            if (!cell->IsConveyor()) {
                row += '.';
                continue;
            }
            switch (cell->GetConveyorDir()) {
                case KQDIRECTION_UP:
                    row += 'U';
                    break;
                case KQDIRECTION_RIGHT:
                    row += 'R';
                    break;
                case KQDIRECTION_DOWN:
                    row += 'D';
                    break;
                // Whatever is not up, right or down is written as left, so L in an expected row
                // stands for the remaining case.
                default:
                    row += 'L';
                    break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The next square of each conveyor square, (-1, -1) for none.
std::vector<std::pair<Square, Square>> NextSquaresOf(const TestBoard& board) {
    std::vector<std::pair<Square, Square>> next;
    // The expected lists below rely on the order of this search, which goes row by row from the
    // top: in the cornered path (1, 1) is listed before (0, 2) and (1, 2).
    for (const std::shared_ptr<KQCell>& cell : board.map->FindAllCells()) {
        if (!cell->IsConveyor()) {
            continue;
        }
        std::shared_ptr<KQCell> to = board.map->GetNextConveyorCell(cell);
        next.push_back(
            {{cell->GetX(), cell->GetY()}, to ? Square(to->GetX(), to->GetY()) : Square(-1, -1)});
    }
    return next;
}

}  // namespace

TEST(KQCellMapConveyorTest, NextSquaresFollowThePathAndCloseIt) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::pair<Square, Square>> next;
    };
    // In the cornered path (0, 2) points up at an ordinary square, so its next square is the
    // path's first, (0, 0). The single square has no other square to go back to and therefore gets
    // none, not itself.
    const std::vector<Case> cases = {
        {"straight path: the last square feeds the first",
         {">R >R >R", ". . .", ". . ."},
         {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {0, 0}}}},
        {"cornered path ending at an ordinary square",
         {">R >D .", "1 >D .", ">U >L ."},
         {{{0, 0}, {1, 0}},
          {{1, 0}, {1, 1}},
          {{1, 1}, {1, 2}},
          {{0, 2}, {0, 0}},
          {{1, 2}, {0, 2}}}},
        {"closed loop",
         {">R >D .", ">U >L .", ". . ."},
         {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{0, 1}, {0, 0}}, {{1, 1}, {0, 1}}}},
        {"single square pointing off the conveyor",
         {". . .", ". >U .", ". . ."},
         {{{1, 1}, {-1, -1}}}},
        {"two squares pointing at each other",
         {">R >L .", ". . .", ". . ."},
         {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}}},
        // (1, 1) is fed from the left and from above; the walk back takes the left feeder
        // (left, up, right, down), so the path's first square is (0, 1).
        {"a path feeding another",
         {". >D .", ">R >R >R", ". . ."},
         {{{1, 0}, {1, 1}}, {{0, 1}, {1, 1}}, {{1, 1}, {2, 1}}, {{2, 1}, {0, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        ASSERT_TRUE(board.map);
        EXPECT_EQ(NextSquaresOf(board), c.next);
    }
}

TEST(KQCellMapConveyorTest, SquaresOffTheConveyorHaveNoNextSquare) {
    TestBoard board = BuildBoard({">R >R", "1 ."});
    ASSERT_TRUE(board.map);
    // Three ways of having no successor: an ordinary square with a piece, a place without a
    // square, and a null cell. All give null instead of an error.
    EXPECT_FALSE(board.map->GetNextConveyorCell(board.cell(0, 1)));
    EXPECT_FALSE(board.map->GetNextConveyorCell(board.cell(1, 1)));
    EXPECT_FALSE(board.map->GetNextConveyorCell(nullptr));
}

TEST(KQCellMapConveyorTest, ValidLayoutsGiveEverySquareOneWayOn) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool valid;
    };
    // A layout is valid when following the successors feeds each conveyor square once. The open
    // path passes because its end at (1, 2) feeds its start at (0, 0). The single square fails for
    // having no successor, and in the last case (0, 0) and (2, 0) both feed (1, 0).
    const std::vector<Case> cases = {
        {"no conveyor", {"1 2", "3 4"}, true},
        {"closed loop", {">R >D", ">U >L"}, true},
        {"open path", {">R >D .", ". >D .", ". >L ."}, true},
        {"single square", {">U 1", "1 1"}, false},
        {"two feeders of one square", {". >D .", ">R >R >R", ". . ."}, false},
        {"two squares feeding a path's end", {">R >D >L", ". . .", ". . ."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        ASSERT_TRUE(board.map);
        EXPECT_EQ(board.map->AreConveyorCellsValid(), c.valid);
    }
}

TEST(KQCellMapConveyorTest, UpdatingMakesOneLoopTurningTheWayAsked) {
    // Read as the square's letters in place: right along the top, down the right side, left along
    // the bottom and up the left side. The anticlockwise board has the opposite turn on the same
    // four squares.
    const std::vector<std::string> clockwise2x2 = {"RD", "UL"};
    const std::vector<std::string> anticlockwise2x2 = {"DL", "RU"};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Square start;
        bool clockwise;
        std::vector<std::string> directions;
    };
    // The directions a board starts with don't matter to the outcome, nor does the start square of
    // a plain loop: the 2 x 2 boards share one expected result for each way of turning. Only the
    // squares that are conveyors and the requested turn decide it.
    const std::vector<Case> cases = {
        {"2 x 2 running anticlockwise, from the top left",
         {">D >L", ">R >U"},
         {0, 0},
         true,
         clockwise2x2},
        {"2 x 2 running clockwise, from the bottom right",
         {">R >D", ">U >L"},
         {1, 1},
         true,
         clockwise2x2},
        {"2 x 2 all pointing up, from the top right",
         {">U >U", ">U >U"},
         {1, 0},
         true,
         clockwise2x2},
        {"2 x 2 from the bottom left", {">U >U", ">U >U"}, {0, 1}, true, clockwise2x2},
        {"2 x 2 turned anticlockwise", {">R >D", ">U >L"}, {0, 0}, false, anticlockwise2x2},
        {"2 x 2 turned anticlockwise from the bottom right",
         {">R >D", ">U >L"},
         {1, 1},
         false,
         anticlockwise2x2},
        {"ring round an ordinary square",
         {">U >U >U", ">U 1 >U", ">U >U >U"},
         {1, 2},
         true,
         {"RRD", "U.D", "ULL"}},
        // The walk starts along the top edge; the start, reached last, is the corner.
        {"ring from its top left corner",
         {">U >U >U", ">U 1 >U", ">U >U >U"},
         {0, 0},
         true,
         {"RRD", "U.D", "ULL"}},
        {"ring from its top left corner turned anticlockwise",
         {">U >U >U", ">U 1 >U", ">U >U >U"},
         {0, 0},
         false,
         {"DLL", "D.U", "RRU"}},
        {"ring turned anticlockwise",
         {">U >U >U", ">U 1 >U", ">U >U >U"},
         {2, 1},
         false,
         {"DLL", "D.U", "RRU"}},
        // The walk to the right dead-ends at (2, 0), which keeps its direction; the walk
        // downward closes the loop.
        {"loop with a tail", {">U >U >U", ">U >U .", ". . ."}, {0, 0}, true, {"RDU", "UL.", "..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        ASSERT_TRUE(board.map);
        // The change is made on the board itself and nothing is read from the call, so the result
        // is taken from the cells afterwards.
        board.map->UpdateConveyorCells(KQCELLINDEX(c.start.first, c.start.second), c.clockwise);
        EXPECT_EQ(DirectionsOf(board), c.directions);
    }
}

TEST(KQCellMapConveyorTest, UpdatingLeavesBoardsItCannotLoopUnchanged) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Square start;
    };
    // The neighbour counts are checked over the whole board and not just around the start: in the
    // third case the start lies on a good 2 x 2 loop, but (2, 2) stands alone. In the last case
    // the middle square (1, 1) is the one with four neighbours.
    const std::vector<Case> cases = {
        {"start is no conveyor", {">U >U 1", ">U >U 1", "1 1 1"}, {2, 2}},
        {"start off the grid", {">U >U 1", ">U >U 1", "1 1 1"}, {3, 0}},
        {"a conveyor square elsewhere has no conveyor neighbour",
         {">U >U 1", ">U >U 1", "1 1 >U"},
         {0, 0}},
        {"a conveyor square has four conveyor neighbours",
         {">U >U >U", ">U >U >U", ">U >U >U"},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        ASSERT_TRUE(board.map);
        // Taken before the call, so that a board left half rewritten would show up as a
        // difference.
        std::vector<std::string> before = DirectionsOf(board);
        board.map->UpdateConveyorCells(KQCELLINDEX(c.start.first, c.start.second), true);
        EXPECT_EQ(DirectionsOf(board), before);
    }
}

// From the tail's end every walk runs round the loop without coming back: it is given up
// and logged instead of running for ever.
TEST(KQCellMapConveyorTest, AWalkRoundALoopMissingItsStartEnds) {
    TestBoard board = BuildBoard({">U >U >U", ">U >U .", ". . ."});
    ASSERT_TRUE(board.map);
    // Capturing has to begin before the update, as the message is written during it.
    LogCapture log;
    // (2, 0) touches one conveyor square, (1, 0), so a walk that leaves it cannot return by
    // another way.
    board.map->UpdateConveyorCells(KQCELLINDEX(2, 0), true);
    EXPECT_TRUE(log.contains("UpdateConveyorCells", 2));
    EXPECT_TRUE(log.contains("conveyor walk runs round a loop that misses its start", 2));
    // The squares are still rewritten. (2, 0) points left into (1, 0), and from there the
    // directions run (0, 0), (0, 1), (1, 1) and back to (1, 0), a loop that passes the start by.
    EXPECT_EQ(DirectionsOf(board), (std::vector<std::string>{"DLL", "RU.", "..."}));
}
