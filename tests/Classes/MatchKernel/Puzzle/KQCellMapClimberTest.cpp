/*
 * Builds small boards from rows of text and checks what the board answers about climbers: whether
 * it holds one, which rows are dangerous, where in a column one can stay, where new ones come in
 * and which types suit a square. Squares are written (column, row) with row 0 at the top, and
 * cells are turned into such pairs so that results compare by value. The tests of random picks
 * hold a seed object while they draw, so a failing seed can be run again with the same outcome.
 */
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "support/Data/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::TestBoard;

namespace {

using Square = std::pair<int, int>;
using Squares = std::vector<Square>;

// Keeps the order and any duplicates of the list, because the tests on random picks compare the
// order of the squares and count repeats. A null entry would crash here, so a pick has to consist
// of real cells.
Squares SquaresOf(const KQCellList& cells) {
    Squares squares;
    for (const std::shared_ptr<KQCell>& cell : cells) {
        squares.emplace_back(cell->GetX(), cell->GetY());
    }
    return squares;
}

// Fixes the twister of the random square picks for one test.
class TwisterSeed {
public:
    explicit TwisterSeed(uint32_t seed) { KQSetTwisterSeed(seed); }
    // Clearing in the destructor means the seed is dropped even when an ASSERT leaves the test
    // early, so later tests don't inherit it.
    ~TwisterSeed() { KQClearTwisterSeed(); }
};

}  // namespace

TEST(KQCellMapClimberTest, ClimbersAreObjectsWithTheClimberFlag) {
    EXPECT_FALSE(BuildBoard({"1 2", "3 _"}).map->HasClimbers());
    EXPECT_TRUE(BuildBoard({"1 2", "3 4C"}).map->HasClimbers());
}

TEST(KQCellMapClimberTest, TheBoardKeepsCountOfItsClimbersAsTheyComeGoAndChangeFlag) {
    TestBoard board = BuildBoard({"1 2", "3 4"});
    ASSERT_TRUE(board.map);
    // The test's own reference keeps the piece alive after its square lets go of it, so it can
    // still be changed and asked about.
    const std::shared_ptr<KQObject> piece = board.object(1, 1);
    ASSERT_TRUE(piece->SetIsClimber(true));
    EXPECT_TRUE(board.map->HasClimbers()) << "made a climber where it stands";
    // The target square is emptied first, since this step is about a move to an empty square and
    // (0, 0) starts out holding a piece.
    board.map->GetCell(0, 0)->SetCellObject(nullptr);
    board.map->GetCell(1, 1)->MoveObjectTo(*board.map->GetCell(0, 0));
    EXPECT_TRUE(board.map->HasClimbers()) << "moved to an empty square";
    // Reading back the piece's own data with one field altered changes the flag without going
    // through SetIsClimber, so the count has to follow that path as well.
    Json::Value json = piece->toJSON();
    json["m_bIsClimber"] = false;
    piece->Parse(json);
    EXPECT_FALSE(board.map->HasClimbers()) << "read back as no climber";
    ASSERT_TRUE(piece->SetIsClimber(true));
    EXPECT_TRUE(board.map->HasClimbers()) << "a climber again";
    board.map->GetCell(0, 0)->SetCellObject(nullptr);
    EXPECT_FALSE(board.map->HasClimbers()) << "taken off the board";
}

TEST(KQCellMapClimberTest, TheTopThreeRowsOfTheBoardAreDangerous) {
    TestBoard board = BuildBoard(
        {". . . . . .", ". . 1 . . .", "1 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 1 1 1"});
    ASSERT_TRUE(board.map);
    ASSERT_EQ(board.map->GetStartRow(), 1);
    // With the start row at 1, the top three rows are 1, 2 and 3. Row 0, above the start row,
    // counts as dangerous too, and row 4 is the first that does not.
    for (int row = 0; row <= 3; ++row) {
        EXPECT_TRUE(board.map->IsDangerousRowForClimber(row)) << row;
    }
    EXPECT_FALSE(board.map->IsDangerousRowForClimber(4));
    EXPECT_FALSE(board.map->IsDangerousRowForClimber(5));
}

TEST(KQCellMapClimberTest, TheUpperClimbableSquareIsTheFirstOneUpTheColumn) {
    // Column 0 from the top: a movable piece, a flower, a frozen piece, no square, an empty
    // square; column 1 holds nothing a climber can stay on.
    TestBoard board = BuildBoard({
        "1 7 1 1 1",
        "7 1f 1 1 1",
        "2f . 1 1 1",
        ". 12f 1 1 1",
        "_ 7 1 1 1",
    });
    ASSERT_TRUE(board.map);
    struct Case {
        Square from;
        Square found;  // (-1, -1): none
    };
    // From (0, 3) the search passes the missing square, the frozen piece and the flower before it
    // reaches the movable piece at row 0. From (0, 4) it stops at once, as an empty square will do
    // and the starting square counts. An index below the grid, (0, 7), enters the column from
    // beneath and finds row 4.
    const std::vector<Case> cases = {
        {{0, 4}, {0, 4}}, {{0, 3}, {0, 0}},   {{0, 1}, {0, 0}},
        {{0, 0}, {0, 0}}, {{1, 4}, {-1, -1}}, {{0, 7}, {0, 4}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<KQCell> cell =
            board.map->GetUpperClimbableCell(KQCELLINDEX(c.from.first, c.from.second));
        Square found = cell ? Square(cell->GetX(), cell->GetY()) : Square(-1, -1);
        EXPECT_EQ(found, c.found) << c.from.first << "," << c.from.second;
    }
}

TEST(KQCellMapClimberTest, TheIndexOutOfMapIsJustAboveTheTopOfTheColumn) {
    TestBoard board = BuildBoard({
        "1 1 1 . 1 1",
        ". 1 1 . 1 1",
        "1 1 1 1 1 1",
        "1 1 1 1 1 1",
        "1 1 1 1 1 1",
        "1 1 1 1 1 1",
    });
    ASSERT_TRUE(board.map);
    struct Case {
        Square index;
        Square out;
    };
    const std::vector<Case> cases = {
        {{3, 5}, {3, 1}},   // column 3 starts at row 2
        {{3, 2}, {3, 1}},   // no square above the index: the row above it
        {{0, 5}, {0, -1}},  // the topmost square counts, not the hole below it
        {{4, 0}, {4, -1}},
    };
    for (const Case& c : cases) {
        // The result is an index and not a cell, because the place it names may lie outside the
        // grid: a column whose top square is in row 0 gives row -1.
        KQCELLINDEX out =
            board.map->GetUpperIndexOutOfMap(KQCELLINDEX(c.index.first, c.index.second));
        EXPECT_EQ(Square(out.x, out.y), c.out) << c.index.first << "," << c.index.second;
    }
}

TEST(KQCellMapClimberTest, NewClimbersTakeFreeGeneratorsFirst) {
    // Generators (0, 2), (1, 2) and (2, 2) are free, (3, 2) holds a climber. Column 0 also
    // has a generator at row 0, which is not its lowest.
    TestBoard board = BuildBoard({"_G 1 1 1", "1 1 1 1", "_G _G _G 1CG", "1 1 1 ."});
    ASSERT_TRUE(board.map);
    // These three are enough for a request of two, so the occupied generator at (3, 2) must not
    // turn up in the first draw of the loop.
    const std::set<Square> freeGenerators = {{0, 2}, {1, 2}, {2, 2}};
    std::set<Squares> picks;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        TwisterSeed twister(seed);
        Squares picked = SquaresOf(board.map->RandNewClimberCells(2));
        ASSERT_EQ(picked.size(), 2u);
        EXPECT_NE(picked[0], picked[1]);
        for (const Square& square : picked) {
            EXPECT_EQ(freeGenerators.count(square), 1u) << square.first << "," << square.second;
        }
        picks.insert(picked);
        // Asking for more than there are gives what exists, each square once: the three free
        // generators and the occupied one. (0, 0) stays out even now, because column 0 has a lower
        // generator at row 2.
        Squares all = SquaresOf(board.map->RandNewClimberCells(9));
        EXPECT_EQ(std::set<Square>(all.begin(), all.end()),
                  (std::set<Square>{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
        EXPECT_EQ(all.size(), 4u);
    }
    // Twenty seeds giving one and the same pair would mean the pick ignores the seed.
    EXPECT_GT(picks.size(), 1u);
}

TEST(KQCellMapClimberTest, OccupiedGeneratorsMakeUpTheNumberInRandomOrder) {
    // One free generator (1, 1) and two holding climbers (0, 1) and (2, 1).
    TestBoard board = BuildBoard({"1 1 1", "3CG _G 4CG", "1 1 1"});
    ASSERT_TRUE(board.map);
    // Comparing the whole set after 40 seeds checks two things at once: each of the four orders
    // comes up, and nothing else does, such as the two occupied generators without the free one.
    std::set<Squares> orders;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        TwisterSeed twister(seed);
        orders.insert(SquaresOf(board.map->RandNewClimberCells(2)));
    }
    // The free generator comes first and last, with either occupied one.
    EXPECT_EQ(orders, (std::set<Squares>{
                          {{1, 1}, {0, 1}}, {{1, 1}, {2, 1}}, {{0, 1}, {1, 1}}, {{2, 1}, {1, 1}}}));
}

TEST(KQCellMapClimberTest, NewClimberPicksRepeatUnderOneSeed) {
    const std::vector<std::string> rows = {"_G _G _G _G", "1 1 1 1", "1 1 1 1", "1 1 1 1"};
    TestBoard board = BuildBoard(rows);
    ASSERT_TRUE(board.map);
    // One seed object covers both draws below, so the seed has to apply afresh to each call; a
    // generator that ran on from the first draw could give another order.
    TwisterSeed twister(7);
    Squares first = SquaresOf(board.map->RandNewClimberCells(3));
    EXPECT_EQ(SquaresOf(board.map->RandNewClimberCells(3)), first);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_TRUE(board.map->RandNewClimberCells(0).empty());
    EXPECT_TRUE(board.map->RandNewClimberCells(-1).empty());
    EXPECT_TRUE(BuildBoard({"1 1", "1 1"}).map->RandNewClimberCells(2).empty());
}

TEST(KQCellMapClimberTest, StableClimberTypesAvoidNormalPiecesBeside) {
    // Types offered to the query; the answer is this list less those ruled out, in the same order.
    const std::vector<KQOBJECT_TYPE> all = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<KQOBJECT_TYPE> stable;
    };
    // The square asked about is (1, 1).
    const std::vector<Case> cases = {
        {"an apple on the left", {"_ _ _", "3 _ _", "_ _ _"}, {1, 2, 4, 5, 6}},
        {"left, above and right", {"_ 2 _", "1 _ 3", "_ 4 _"}, {4, 5, 6}},
        {"below does not count", {"_ _ _", "_ _ _", "_ 5 _"}, all},
        {"special objects and climbers", {"_ 7 _", "_ _ 6C", "_ _ _"}, {1, 2, 3, 4, 5}},
        {"a piece on the square itself", {"_ _ _", "_ 2 _", "_ _ _"}, all},
        {"a climber cannot stay there", {"_ _ _", "1 2f _", "_ _ _"}, {}},
        {"no square", {"_ _ _", "1 . _", "_ _ _"}, {}},
    };
    // In the second case 1, 2 and 3 stand to the left, above and to the right and drop out, while
    // the 4 below is kept, which leaves 4, 5 and 6. In the fourth the climber of type 6 rules out
    // its type, and the 7 above takes nothing from the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = BuildBoard(c.rows);
        ASSERT_TRUE(board.map);
        EXPECT_EQ(board.map->GetStableClimberTypesAtCell(board.cell(1, 1), all), c.stable);
    }
    TestBoard board = BuildBoard({"_ 6 _", "_ _ _", "_ _ _"});
    // The 6 above removes both 6s from the request, and 2 stays ahead of 1: the answer is neither
    // sorted nor freed of anything but the unsuitable types.
    EXPECT_EQ(board.map->GetStableClimberTypesAtCell(board.cell(1, 1), {6, 2, 6, 1}),
              (std::vector<KQOBJECT_TYPE>{2, 1}));
    EXPECT_TRUE(board.map->GetStableClimberTypesAtCell(nullptr, all).empty());
}
