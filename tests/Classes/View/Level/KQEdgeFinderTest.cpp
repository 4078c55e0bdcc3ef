/*
 * Traces the outlines of small boards given as text rows and compares each loop, one side at a
 * time, with the expected walk. FindPath uses up the sides it links into loops, so FindUnusedEdge
 * gives a starting side before it and a cell with x = -1 after it. Loops keep the cells on their
 * right: clockwise outside, counter-clockwise around a hole.
 */
#include "Classes/View/Level/KQEdgeFinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "support/Data/BoardBuilder.h"
#include "support/Engine/BoardViewStage.h"
#include "support/LogCapture.h"

namespace testing_support {
namespace {

// Indexed by the side's direction, so the letters must keep the order of the enumerators: left,
// up, right, down.
constexpr const char* kNames = "LURD";

// A loop as "x,yD" words: "0,0L 0,0U ...".
std::string Words(const KQEdgeFinder::Loop& loop) {
    std::string text;
    for (const KQEDGEINDEX& edge : loop) {
        text += (text.empty() ? "" : " ") + std::to_string(edge.cell.x) + "," +
                std::to_string(edge.cell.y) + kNames[edge.dir];
    }
    return text;
}

std::vector<std::string> LoopsOf(const std::vector<std::string>& rows) {
    KQEdgeFinder finder(BuildBoard(BoardRows(rows)).map);
    std::vector<std::string> loops;
    for (const auto& loop : finder.FindPath()) {
        loops.push_back(Words(loop));
    }
    return loops;
}

TEST(KQEdgeFinderTest, AFullBoardIsOneClockwiseLoopOf32Sides) {
    KQEdgeFinder finder(BuildBoard(FullRows("1 1 1 1 1 1 1 1")).map);
    const auto loops = finder.FindPath();
    ASSERT_EQ(loops.size(), 1u);
    // Starting at the left side of cell 0,0 splits the left column: its other seven sides come
    // last, from y = 7 up to 1, and 1 + 8 + 8 + 8 + 7 = 32.
    std::string expected = "0,0L";
    for (int x = 0; x < 8; ++x) {
        expected += " " + std::to_string(x) + ",0U";
    }
    for (int y = 0; y < 8; ++y) {
        expected += " 7," + std::to_string(y) + "R";
    }
    for (int x = 7; x >= 0; --x) {
        expected += " " + std::to_string(x) + ",7D";
    }
    for (int y = 7; y >= 1; --y) {
        expected += " 0," + std::to_string(y) + "L";
    }
    EXPECT_EQ(Words(loops.front()), expected);
    EXPECT_EQ(finder.FindUnusedEdge().cell.x, -1);
}

TEST(KQEdgeFinderTest, LoopsFollowTheOutlineAroundCornersAndHoles) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> loops;
    };
    // At the corner shared by the diagonal cells the walk goes from 0,0R to 1,1U and returns from
    // 1,1L to 0,0D. The hole gives a second loop of 4 sides, starting at 1,0D, the first one left
    // in row order.
    const std::vector<Case> cases = {
        {"one cell", {"1"}, {"0,0L 0,0U 0,0R 0,0D"}},
        {"cells meeting at a corner pass it twice",
         {"1 .", ". 1"},
         {"0,0L 0,0U 0,0R 1,1U 1,1R 1,1D 1,1L 0,0D"}},
        {"a hole in a 3 x 3 board",
         {"1 1 1", "1 . 1", "1 1 1"},
         {"0,0L 0,0U 1,0U 2,0U 2,0R 2,1R 2,2R 2,2D 1,2D 0,2D 0,2L 0,1L", "1,0D 0,1R 1,2U 2,1L"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoopsOf(c.rows), c.loops);
    }
}

TEST(KQEdgeFinderTest, ABoardWithoutValidCellsHasNoLoop) {
    TestBoard board = BuildBoard(BoardRows({"1"}));
    board.cell(0, 0)->SetCellType(KQCELL_TYPE_NONE);
    KQEdgeFinder finder(board.map);
    EXPECT_TRUE(finder.FindPath().empty());
    EXPECT_EQ(finder.FindUnusedEdge().cell.x, -1);
}

TEST(KQEdgeFinderTest, ValidCellsAreOnTheBoardAndHaveATypeAndTheDumpNamesEverySide) {
    KQEdgeFinder finder(BuildBoard(BoardRows({"1 ."})).map);
    EXPECT_TRUE(finder.IsValid({0, 0}));
    EXPECT_FALSE(finder.IsValid({1, 0}));
    EXPECT_FALSE(finder.IsValid({-1, 0}));
    EXPECT_FALSE(finder.IsValid({0, 8}));
    const KQEDGEINDEX first = finder.FindUnusedEdge();
    EXPECT_EQ(first, (KQEDGEINDEX{{0, 0}, KQEDGEDIR_LEFT}));
    finder.FindPath();
    // Opened after FindPath, so the captured text is the dump's alone.
    LogCapture log;
    finder.Dump();
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"Loop 0\n", "  [ 0, 0] Left\n", "  [ 0, 0] Up\n",
                                        "  [ 0, 0] Right\n", "  [ 0, 0] Down\n"}));
}

}  // namespace
}  // namespace testing_support
