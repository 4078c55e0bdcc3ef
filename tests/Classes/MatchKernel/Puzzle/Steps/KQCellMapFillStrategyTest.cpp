/*
 * Checks how the holes of a cell map are filled: pieces fall straight, slide diagonally or are
 * newly generated, and a piece that moved gets a path with one step per frame. Small boards are
 * written as text, filled, and compared through the paths that PathsOf renders and the objects
 * left in the cells. The side taken at a two-sided slide is kept per thread and outlives the
 * strategy, so it links one fill to the next. Random boards then test general rules, and the last
 * tests drive the path recorder directly.
 */
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapFillStrategy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "support/Data/BoardBuilder.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

using Rows = std::vector<std::string>;
using Paths = std::vector<std::string>;

std::string Text(const KQCELLINDEX& index) {
    return "(" + std::to_string(index.x) + "," + std::to_string(index.y) + ")";
}

// "start > step step ...", an invisible step marked with "~".
std::string PathOf(const KQOBJECT_FRAME& frame) {
    // The start is not a step. A piece that waits hidden at (0,0) for one frame and then enters
    // (0,1) reads "(0,0) > (0,0)~ (0,1)".
    std::string path = Text(frame.m_kStart) + " >";
    for (size_t i = 0; i < frame.m_aMoveSteps.size(); ++i) {
        path += " " + Text(frame.m_aMoveSteps[i]);
        // A step without an entry in m_aVisible counts as invisible, so a list that is too short
        // shows up in the text and is not read past its end.
        if (i >= frame.m_aVisible.size() || !frame.m_aVisible[i]) {
            path += "~";
        }
    }
    return path;
}

// Nothing is sorted here, so comparing the result also checks the order of the frames.
Paths PathsOf(const KQOBJECT_FRAMES& frames) {
    Paths paths;
    for (const KQOBJECT_FRAME& frame : frames.m_aFrames) {
        paths.push_back(PathOf(frame));
    }
    return paths;
}

// The const covers the board's pointers only: the map behind them is changed. Each call builds a
// new strategy, so of the strategy's own state just the thread's diagonal choice carries over to
// the next call.
KQOBJECT_FRAMES Fill(const TestBoard& board) {
    return KQCellMapFillStrategy2(board.map, board.level).Fill();
}

class KQCellMapFillStrategyTest : public ::testing::Test {};

TEST_F(KQCellMapFillStrategyTest, DistanceMapFollowsPassableCellsToTheTop) {
    // In the board text "_" is an empty cell, "." a position that takes no piece, "f" freezes the
    // piece before it, and 7 is a piece that cannot move.
    TestBoard board = BuildBoard({
        "1 2f . 3",
        "_ 4 5 7",
        "1 2 3 4",
        "5 6 1 2",
    });
    KQCellMapFillStrategy2 fill(board.map, board.level);
    fill.RebuildDistMap();
    // A passable top cell is 1 from the exit, a step straight down adds 1 and a diagonal one adds
    // 2. So (1,1), under a frozen cell, gets 1 + 2 = 3 from (0,0), and (3,2), under the 7, gets 3
    // + 2 = 5 from (2,1). Blocked positions hold 999999.
    const std::vector<std::vector<int32_t>> expected = {
        {1, 999999, 999999, 1},
        {2, 3, 3, 999999},
        {3, 4, 4, 5},
        {4, 5, 5, 6},
    };
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(fill.GetDistToExit(x, y), expected[y][x]) << Text(KQCELLINDEX(x, y));
        }
    }
    // Positions off the board read as 99999, one digit shorter than the value of a blocked cell;
    // both lose against a real distance.
    EXPECT_EQ(fill.GetDistToExit(-1, 0), 99999);
    EXPECT_EQ(fill.GetDistToExit(4, 3), 99999);
    EXPECT_EQ(fill.GetDistToExit(0, 4), 99999);

    // Writes off the board are dropped: (4,0) still reads 99999 afterwards, while the write to
    // (2,1) takes effect.
    fill.SetDistToExit(4, 0, 5);
    fill.SetDistToExit(-1, -1, 5);
    fill.SetDistToExit(2, 1, 8);
    EXPECT_EQ(fill.GetDistToExit(4, 0), 99999);
    EXPECT_EQ(fill.GetDistToExit(2, 1), 8);
}

TEST_F(KQCellMapFillStrategyTest, FullBoardGivesNoFrames) {
    TestBoard board = BuildBoard({
        "1 2 3",
        "4 5 6",
        "1 2 3",
    });
    const KQOBJECT_FRAMES frames = Fill(board);
    EXPECT_EQ(frames.m_iFrameCount, 0);
    EXPECT_TRUE(frames.m_aFrames.empty());
    // The level records a column for each new piece it is asked for, so an empty list means that
    // it was not asked at all.
    EXPECT_TRUE(board.level->generatedColumns.empty());
}

TEST_F(KQCellMapFillStrategyTest, ABoardWithoutItsGridIsFatal) {
    // The constructor already fails here, before any fill. The null level is not the cause, since
    // a strategy may be built without one and get it through FillFor.
    EXPECT_FATAL(KQCellMapFillStrategy2(KQCellMap::Create(), nullptr), "Invalid cellmap");
}

TEST_F(KQCellMapFillStrategyTest, ColumnUnderABlockedCellFallsInSuccessiveSweepsOfOneFrame) {
    TestBoard board = BuildBoard({
        ". 7 . . .",
        "4 1 5 . .",
        "5 2 4 . .",
        "4 3 5 . .",
        "5 _ 4 . .",
    });
    const std::shared_ptr<KQObject> top = board.object(1, 1);
    const std::shared_ptr<KQObject> middle = board.object(1, 2);
    const std::shared_ptr<KQObject> bottom = board.object(1, 3);

    const KQOBJECT_FRAMES frames = Fill(board);

    EXPECT_EQ(frames.m_iFrameCount, 1);
    // Only (1,4) is empty at first. The 3 drops into it, which frees (1,3) for the 2, which frees
    // (1,2) for the 1. All three moves belong to one frame because each piece moves a single cell.
    EXPECT_EQ(PathsOf(frames), (Paths{"(1,1) > (1,2)", "(1,2) > (1,3)", "(1,3) > (1,4)"}));
    ASSERT_EQ(frames.m_aFrames.size(), 3u);
    EXPECT_EQ(frames.m_aFrames[0].m_pObject, top);
    EXPECT_EQ(frames.m_aFrames[0].m_iRuntimeID, top->GetRuntimeID());
    EXPECT_FALSE(frames.m_aFrames[0].m_bIsNew);
    // True for a piece that was already on the board, although it starts in row 1; new pieces made
    // below the top row have it false.
    EXPECT_TRUE(frames.m_aFrames[0].m_bInGenRow);
    EXPECT_EQ(frames.m_aFrames[0].m_iGenerateType, 0);
    EXPECT_EQ(board.object(1, 2), top);
    EXPECT_EQ(board.object(1, 3), middle);
    EXPECT_EQ(board.object(1, 4), bottom);
    // The cell stays empty: the 7 above it cannot move, and both upper neighbours are positions
    // without a piece.
    EXPECT_FALSE(board.object(1, 1));
    EXPECT_EQ(top->GetParentCell(), board.cell(1, 2));
}

// The hole (1, 2) lies under a frozen cell; up-left and up-right are equally far from the
// top unless a frozen cell above one side makes it farther.
TestBoard DiagonalChoiceBoard(char fartherSide) {
    return BuildBoard({
        fartherSide == 'L' ? "1f 2 3" : "1 2 3",
        "4 5f 6",
        "1 _ 2",
    });
}

TEST_F(KQCellMapFillStrategyTest, TwoSidedDiagonalChoiceAlternatesOnTiesAndFollowsDistance) {
    struct Case {
        std::string farther;  // per fill: 'L', 'R' or '=' (a tie)
        std::string taken;    // per fill: the side that gave its object
    };
    // After a reset a tie takes the right side, and each choice, forced or not, decides the next
    // tie. In "=R=" the tie gives R, the farther right side then forces L, and the last tie goes
    // back to R. In "L=" the forced R makes the following tie take L.
    const std::vector<Case> cases = {
        {"===", "RLR"},
        {"=R=", "RLR"},
        {"L=", "RL"},
        {"R=", "LR"},
    };
    for (const Case& c : cases) {
        KQCellMapFillStrategy2::ResetDiagonalChoice();
        std::string taken;
        for (char farther : c.farther) {
            TestBoard board = DiagonalChoiceBoard(farther == '=' ? ' ' : farther);
            // DiagonalChoiceBoard freezes only the left corner by itself, so the right one is
            // frozen here, before the fill measures its distances.
            if (farther == 'R') {
                board.cell(2, 0)->SetFrozen(true);
            }
            // Both side pieces must be fetched before the fill, because afterwards their cells
            // hold other pieces.
            const std::shared_ptr<KQObject> left = board.object(0, 1);
            const std::shared_ptr<KQObject> right = board.object(2, 1);
            Fill(board);
            taken += board.object(1, 2) == right ? 'R' : board.object(1, 2) == left ? 'L' : '?';
            // True means that the right side was taken last, so the next tie takes the left.
            EXPECT_EQ(KQCellMapFillStrategy2::GetDiagonalChoice(), taken.back() == 'R');
        }
        EXPECT_EQ(taken, c.taken) << "distances " << c.farther;
    }
}

TEST_F(KQCellMapFillStrategyTest, DistancesAreThoseOfTheBoardAsTheFillFoundIt) {
    // A tie first, so that the next tie takes the up-left side.
    KQCellMapFillStrategy2::ResetDiagonalChoice();
    Fill(DiagonalChoiceBoard(' '));
    ASSERT_TRUE(KQCellMapFillStrategy2::GetDiagonalChoice());
    // The first sweep generates an ice (which cannot move) into (0, 0) and drops (1, 2) into
    // (1, 3); the second sweep fills (1, 2), under a frozen cell, from a side. On the board
    // the fill found both sides are 2 from the top, a tie; with the ice in place the left
    // side would be 3, and the right would win.
    TestBoard board = BuildBoard({
        "_ 2 3 4",
        "5 6f 1 2",
        "3 4 6 5",
        "1 _ 2 3",
    });
    board.level->newObjectTypes = {21};
    const std::shared_ptr<KQObject> left = board.object(0, 1);
    Fill(board);
    // Secures the premise: without the ice in (0,0) the left side would be 2 from the top in
    // either reading, and the next check would prove nothing.
    EXPECT_EQ(board.object(0, 0)->GetType(), 21);
    EXPECT_EQ(board.object(1, 2), left);
}

TEST_F(KQCellMapFillStrategyTest, EachThreadKeepsItsOwnDiagonalChoice) {
    // One tie turns the choice from false to true, so this thread must come here with false.
    Fill(DiagonalChoiceBoard(' '));
    ASSERT_TRUE(KQCellMapFillStrategy2::GetDiagonalChoice());
    // Starts as the opposite of the expected value, so the check fails if the thread never writes
    // it.
    bool threadStart = true;
    bool threadAfterTie = false;
    std::thread other([&] {
        threadStart = KQCellMapFillStrategy2::GetDiagonalChoice();
        // Two ties turn the new thread's own choice to true and back to false. Were the choice
        // shared, the thread would start with this thread's true and end with true again.
        Fill(DiagonalChoiceBoard(' '));
        Fill(DiagonalChoiceBoard(' '));
        threadAfterTie = KQCellMapFillStrategy2::GetDiagonalChoice();
    });
    // The two flags may be read only after the join, since the other thread writes them without a
    // lock.
    other.join();
    EXPECT_FALSE(threadStart);
    EXPECT_FALSE(threadAfterTie);
    EXPECT_TRUE(KQCellMapFillStrategy2::GetDiagonalChoice());
}

TEST_F(KQCellMapFillStrategyTest, HoleUnderAWaitingCellTakesDiagonallyFromBesideIt) {
    TestBoard board = BuildBoard({
        ". 7 . .",
        "4 _ . .",
        "5 _ . .",
        "6 1 . .",
    });
    const std::shared_ptr<KQObject> beside = board.object(0, 1);

    const KQOBJECT_FRAMES frames = Fill(board);

    EXPECT_EQ(frames.m_iFrameCount, 1);
    // (1,1) is empty but cannot be filled from under the 7, so (1,2) does not wait for it and
    // takes the 4 from up-left. Neither (1,1) nor the vacated (0,1) gets a piece afterwards.
    EXPECT_EQ(PathsOf(frames), (Paths{"(0,1) > (1,2)"}));
    EXPECT_EQ(board.object(1, 2), beside);
    EXPECT_FALSE(board.object(1, 1));
    EXPECT_FALSE(board.object(0, 1));
}

TEST_F(KQCellMapFillStrategyTest, AStrategyFillingAgainSeesTheBoardAsItIsNow) {
    // (1, 1) waits under frozen pieces and stays empty after the first fill; then a piece
    // is put there and the one above thaws.
    TestBoard board = BuildBoard({
        "1f 2f 3f",
        "4 _ 5",
        "6 1 2",
    });
    // No level is given at construction; FillFor supplies one for a single call.
    KQCellMapFillStrategy2 fill(board.map, nullptr);
    EXPECT_EQ(fill.FillFor(board.level).m_iFrameCount, 0);
    ASSERT_FALSE(board.object(1, 1));
    const std::shared_ptr<KQObject> placed = KQObject::CreateObject(3);
    board.cell(1, 1)->SetCellObject(placed);
    // With the piece above thawed, a strategy that still took (1,1) for empty would now drop that
    // piece onto the placed one.
    board.cell(1, 0)->SetFrozen(false);
    const std::shared_ptr<KQObject> above = board.object(1, 0);

    // Nothing is empty now: nothing falls onto the placed piece.
    const KQOBJECT_FRAMES frames = fill.FillFor(board.level);
    EXPECT_EQ(frames.m_iFrameCount, 0);
    EXPECT_TRUE(frames.m_aFrames.empty());
    EXPECT_EQ(board.object(1, 1), placed);
    EXPECT_EQ(board.object(1, 0), above);
    // The test's own pointer is the only one left, so the strategy does not hold on to the level
    // it was given.
    EXPECT_EQ(board.level.use_count(), 1);
}

TEST_F(KQCellMapFillStrategyTest, NewObjectsOfTheGeneratingRowComeDownFromAboveTheBoard) {
    TestBoard board = BuildBoard({
        "1 . . .",
        "_ . . .",
        "_ . . .",
        "_ . . .",
    });
    board.level->newObjectTypes = {2, 3, 4};

    const KQOBJECT_FRAMES frames = Fill(board);

    EXPECT_EQ(frames.m_iFrameCount, 3);
    // A piece made in frame n starts n cells above the board and is in (0,0) after that frame. The
    // third one starts at (0,-3) and passes (0,-2) and (0,-1) before it enters, which keeps the
    // new pieces one cell apart all the way.
    EXPECT_EQ(PathsOf(frames), (Paths{
                                   "(0,0) > (0,1) (0,2) (0,3)",
                                   "(0,-1) > (0,0) (0,1) (0,2)",
                                   "(0,-2) > (0,-1) (0,0) (0,1)",
                                   "(0,-3) > (0,-2) (0,-1) (0,0)",
                               }));
    // One entry is added per new piece, holding its column.
    EXPECT_EQ(board.level->generatedColumns, (std::vector<int32_t>{0, 0, 0}));
    ASSERT_EQ(frames.m_aFrames.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        const KQOBJECT_FRAME& frame = frames.m_aFrames[i];
        EXPECT_TRUE(frame.m_bIsNew);
        EXPECT_TRUE(frame.m_bInGenRow);
        EXPECT_EQ(frame.m_iGenerateType, 1);
        EXPECT_EQ(frame.m_pObject->GetType(), static_cast<KQOBJECT_TYPE>(i + 1));
        // Piece i starts at y = -i and moves down three times, so it ends at 3 - i: the first in
        // row 2, the third in row 0. Its type is i + 1, as the level's list is used in order.
        EXPECT_EQ(board.object(0, 3 - static_cast<int>(i)), frame.m_pObject);
    }
}

TEST_F(KQCellMapFillStrategyTest, NewObjectsBelowTheGeneratingRowWaitHiddenAtTheirCell) {
    TestBoard board = BuildBoard({
        "7 . . .",
        "_g . . .",
        "_ . . .",
        "_ . . .",
    });

    const KQOBJECT_FRAMES frames = Fill(board);

    EXPECT_EQ(frames.m_iFrameCount, 3);
    // The "g" cell (0,1) makes the pieces, and they start one cell above it, where the 7 stands.
    // They cannot queue up above the board, so the second stays hidden for one frame and the third
    // for two.
    EXPECT_EQ(PathsOf(frames), (Paths{
                                   "(0,0) > (0,1) (0,2) (0,3)",
                                   "(0,0) > (0,0)~ (0,1) (0,2)",
                                   "(0,0) > (0,0)~ (0,0)~ (0,1)",
                               }));
    for (const KQOBJECT_FRAME& frame : frames.m_aFrames) {
        EXPECT_TRUE(frame.m_bIsNew);
        EXPECT_FALSE(frame.m_bInGenRow);
    }
}

TEST_F(KQCellMapFillStrategyTest, ObjectsFirstMovingInALaterFrameStoodStillBefore) {
    // The hole under the frozen cell takes up-right in frame 1 (a tie); in frame 2 it is
    // empty again and the next tie takes up-left, whose column then follows.
    TestBoard board = BuildBoard({
        "1 2 3 4",
        "5 6f 1 2",
        "3 _ 4 5",
        "6 _ 2 1",
    });

    const KQOBJECT_FRAMES frames = Fill(board);

    EXPECT_EQ(frames.m_iFrameCount, 2);
    // A piece gets a step for each frame, moved or not: the 1 from (0,0) repeats its start in
    // frame 1 and the 3 from (2,0) repeats (2,1) in frame 2. The piece made in frame 2 starts at
    // (0,-2), two cells up. These paths need a choice of false at the start, so that the first tie
    // goes right.
    EXPECT_EQ(PathsOf(frames), (Paths{
                                   "(0,0) > (0,0) (0,1)",
                                   "(2,0) > (2,1) (2,1)",
                                   "(0,1) > (0,1) (1,2)",
                                   "(2,1) > (1,2) (1,3)",
                                   "(2,-1) > (2,0) (2,0)",
                                   "(0,-2) > (0,-1) (0,0)",
                               }));
    EXPECT_FALSE(KQCellMapFillStrategy2::GetDiagonalChoice());
}

TEST_F(KQCellMapFillStrategyTest, FallingStraightBeatsSlidingDiagonally) {
    // The piece 5 above the hole (1, 2) is also the only diagonal candidate of the hole
    // under the frozen cell beside it, examined before (left) or after (right) it.
    const std::vector<Rows> boards = {
        {"1 2 3", "4f 5 6", "_ _ 1"},
        {"1 2 3", "4 5 6f", "1 _ _"},
    };
    for (const Rows& rows : boards) {
        TestBoard board = BuildBoard(rows);
        const std::shared_ptr<KQObject> five = board.object(1, 1);
        const KQOBJECT_FRAMES frames = Fill(board);
        // Without this flag the test would pass when the piece is missing from the frames, because
        // the check in the loop would not run.
        bool found = false;
        for (const KQOBJECT_FRAME& frame : frames.m_aFrames) {
            if (frame.m_pObject == five) {
                found = true;
                EXPECT_EQ(Text(frame.m_aMoveSteps.front()), "(1,2)") << rows[1];
            }
        }
        EXPECT_TRUE(found) << rows[1];
        EXPECT_EQ(board.object(1, 2), five) << rows[1];
    }
}

TEST_F(KQCellMapFillStrategyTest, EmptyTopCellThatCannotGenerateIsFatal) {
    TestBoard board = BuildBoard({
        "_ 2",
        "3 4",
    });
    // Top cells of these boards generate by default. With that turned off, an empty top cell has
    // no source for a piece, and the fill stops instead of leaving it open.
    board.cell(0, 0)->SetGenCell(false);
    EXPECT_FATAL(Fill(board), "Not possible to go here");
}

TEST_F(KQCellMapFillStrategyTest, GeneratingCellWithoutNewObjectIsLoggedAndWaits) {
    TestBoard board = BuildBoard({
        "_ 2",
        "3 4",
    });
    // -1 stands for no new piece. Nothing moves then, so no frame is counted and the fill ends
    // instead of asking forever.
    board.level->newObjectType = -1;
    LogCapture log;
    const KQOBJECT_FRAMES frames = Fill(board);
    EXPECT_EQ(frames.m_iFrameCount, 0);
    EXPECT_FALSE(board.object(0, 0));
    EXPECT_TRUE(log.contains("No new object for the generating cell (0, 0)", 2));
}

TEST_F(KQCellMapFillStrategyTest, FillBeyondItsFrameLimitEndsWithTheFramesSoFarAndFailsTheSettle) {
    TestBoard board = BuildBoard({
        "1 . .",
        "_ . .",
        "_ . .",
    });
    KQCellMapFillStrategy2 fill(board.map, board.level);
    // The default follows the board size: 16 frames for each of the 3 x 3 positions, those without
    // a piece included.
    EXPECT_EQ(fill.GetFrameLimit(), 16 * 9);
    // This column needs two frames, so a limit of one cuts the fill short with (0,2) still empty.
    fill.SetFrameLimit(1);
    LogCapture log;

    const KQOBJECT_FRAMES frames = fill.Fill();

    EXPECT_TRUE(log.contains("Fill did not end after 1 frames", 2));
    // Hitting the limit is not fatal: the level is marked as failed, and the frames made so far
    // still match the board.
    EXPECT_TRUE(board.level->IsSettleFailed());
    EXPECT_EQ(frames.m_iFrameCount, 1);
    EXPECT_EQ(PathsOf(frames), (Paths{"(0,0) > (0,1)", "(0,-1) > (0,0)"}));
    EXPECT_FALSE(board.object(0, 2));
}

// An 8 x 8 board with holes, frozen cells and immovable objects, drawn from the seed.
TestBoard RandomObstacleBoard(int seed) {
    constexpr int kSize = 8;
    // The seed fixes the board, but so does the order of the draws: 64 types first, then 64 for
    // freezing. A draw added or moved gives other boards for the same seeds, and other recorded
    // paths.
    KQRandomSeed(seed);
    std::vector<int> types(kSize * kSize);
    for (int& type : types) {
        const int draw = static_cast<int>(KQRandomNext() % 20);
        // Of 20 draws, 0 to 4 give an empty cell and 5 gives the immovable 7. The rest give types
        // 1 to 6: 6 becomes 1, 11 becomes 6, 12 becomes 1 again.
        type = draw < 5 ? -1 : draw < 6 ? 7 : 1 + draw % 6;
    }
    TestBoard board = BuildBoard(kSize, types);
    for (int i = 0; i < kSize * kSize; ++i) {
        if (KQRandomNext() % 12 == 0) {
            // Cells are numbered row by row, so index 10 is (2,1). Empty cells may be frozen too.
            board.cell(i % kSize, i / kSize)->SetFrozen(true);
        }
    }
    board.level->newObjectType = 3;
    return board;
}

// Random boards: every recorded step goes at most one cell down (straight or diagonal) or
// stays, ends where the object stands, and nothing that could still move is left.
TEST_F(KQCellMapFillStrategyTest, RandomBoardsMoveOneCellPerFrameAndSettle) {
    for (int seed = 1; seed <= 40; ++seed) {
        TestBoard board = RandomObstacleBoard(seed);

        const KQOBJECT_FRAMES frames = Fill(board);

        for (const KQOBJECT_FRAME& frame : frames.m_aFrames) {
            // Pieces that stood still and pieces made late have their missing steps filled in, so
            // all paths are equally long.
            ASSERT_EQ(frame.m_aMoveSteps.size(), static_cast<size_t>(frames.m_iFrameCount));
            KQCELLINDEX last = frame.m_kStart;
            for (const KQCELLINDEX& step : frame.m_aMoveSteps) {
                const int dy = step.y - last.y;
                EXPECT_TRUE((dy == 0 && step.x == last.x) ||
                            (dy == 1 && std::abs(step.x - last.x) <= 1))
                    << "seed " << seed << " " << PathOf(frame);
                last = step;
            }
            EXPECT_EQ(board.object(last.x, last.y), frame.m_pObject) << "seed " << seed;
        }
        // A second strategy measures the board afresh; a move the first one missed would show up
        // as a frame.
        KQCellMapFillStrategy2 again(board.map, board.level);
        EXPECT_EQ(again.Fill().m_iFrameCount, 0) << "seed " << seed;
    }
}

// The paths of the fills of many random boards, as recorded once: the obstacles make the
// waits, diagonal slides and two-sided choices that a faster fill must keep.
TEST_F(KQCellMapFillStrategyTest, RandomBoardsKeepTheirRecordedPaths) {
    // Start value of the 64-bit FNV-1a hash; the multiplication below is meant to wrap around.
    uint64_t digest = 14695981039346656037u;
    for (int seed = 1; seed <= 400; ++seed) {
        TestBoard board = RandomObstacleBoard(seed);
        // The diagonal choice is not reset between boards, so the digest depends on the order of
        // the seeds and on the choice at the start.
        const KQOBJECT_FRAMES frames = Fill(board);
        std::string text = std::to_string(frames.m_iFrameCount);
        for (const std::string& path : PathsOf(frames)) {
            text += "|" + path;
        }
        // FNV-1a.
        for (const char c : text) {
            digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211u;
        }
    }
    // One digest covers all 400 boards and does not tell which one changed. To find it, compare
    // the text of each seed.
    EXPECT_EQ(digest, 1302442465938058391u);
}

// A random 8 x 8 board with gaps, and obstacles when asked, and the level's new objects:
// mostly pieces, now and then one that cannot move or none at all when asked.
TestBoard RandomGappedBoard(int seed, bool obstacles, bool oddNewObjects) {
    constexpr int kSize = 8;
    KQRandomSeed(seed);
    std::vector<int> types(kSize * kSize);
    for (int& type : types) {
        const int draw = static_cast<int>(KQRandomNext() % 20);
        // Without obstacles a draw of 4 becomes the plain type 5 instead of 7, so the flag does
        // not change how many draws this loop takes.
        type = draw < 4 ? -1 : obstacles && draw < 5 ? 7 : 1 + draw % 6;
    }
    TestBoard board = BuildBoard(kSize, types);
    // Without obstacles this loop draws nothing, so the same seed then gives a different list of
    // new pieces.
    for (int i = 0; obstacles && i < kSize * kSize; ++i) {
        if (KQRandomNext() % 16 == 0) {
            board.cell(i % kSize, i / kSize)->SetFrozen(true);
        }
    }
    // 80 entries are more than the 64 cells that could need a piece. The odd entries replace draws
    // 0 and 1, so the flag leaves the board and the rest of the list as they are.
    for (int i = 0; i < 80; ++i) {
        const int draw = static_cast<int>(KQRandomNext() % 40);
        board.level->newObjectTypes.push_back(oddNewObjects && draw == 0   ? 7
                                              : oddNewObjects && draw == 1 ? -1
                                                                           : 1 + draw % 6);
    }
    return board;
}

// Describes the board by type, since two boards built from the same seed hold different objects.
// Types on these boards have one digit, so each cell is one character.
std::string TypesOf(const TestBoard& board) {
    std::string text;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::shared_ptr<KQObject> object = board.object(x, y);
            text += object ? std::to_string(object->GetType()) : "_";
        }
        text += "/";
    }
    return text;
}

// A fill that records no frames may close plain columns at once: it must leave the board
// it would have left with its frames, having drawn the new objects column by column in the
// same order; an object drawn that cannot move, or none, hands over to the frames.
TEST_F(KQCellMapFillStrategyTest, FillsWithoutFramesEndAsTheFramedFills) {
    struct Case {
        bool obstacles;
        bool oddNewObjects;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        for (int seed = 1; seed <= 150; ++seed) {
            TestBoard framed = RandomGappedBoard(seed, c.obstacles, c.oddNewObjects);
            TestBoard unframed = RandomGappedBoard(seed, c.obstacles, c.oddNewObjects);
            KQCellMapFillStrategy2 withFrames(framed.map, framed.level);
            KQCellMapFillStrategy2 withoutFrames(unframed.map, unframed.level);
            withoutFrames.SetRecordFrames(false);
            // Both fills must start from the same choice, or their first ties would go to
            // different sides.
            KQCellMapFillStrategy2::ResetDiagonalChoice();
            withFrames.Fill();
            const bool choiceWithFrames = KQCellMapFillStrategy2::GetDiagonalChoice();
            KQCellMapFillStrategy2::ResetDiagonalChoice();

            // Zero says only that nothing was recorded; the pieces have moved all the same.
            EXPECT_EQ(withoutFrames.Fill().m_iFrameCount, 0);

            const std::string where = "seed " + std::to_string(seed) +
                                      (c.obstacles ? " obstacles" : "") +
                                      (c.oddNewObjects ? " odd new objects" : "");
            EXPECT_EQ(TypesOf(unframed), TypesOf(framed)) << where;
            // The new pieces come from a list, so the order in which the columns ask decides which
            // piece lands where.
            EXPECT_EQ(unframed.level->generatedColumns, framed.level->generatedColumns) << where;
            // The choice left behind steers the next fill, so skipping the frames must not change
            // it.
            EXPECT_EQ(KQCellMapFillStrategy2::GetDiagonalChoice(), choiceWithFrames) << where;
        }
    }
}

TEST(ObjectKeyPosRecorderTest, FramesOfMovedObjectsInRuntimeIdOrderWithStillFramesFilledIn) {
    // Runtime ids grow in the order of creation. The objects are registered in another order
    // below, so the result shows which of the two counts.
    const std::shared_ptr<KQObject> first = KQObject::CreateObject(1);
    const std::shared_ptr<KQObject> second = KQObject::CreateObject(2);
    const std::shared_ptr<KQObject> third = KQObject::CreateObject(3);
    const std::shared_ptr<KQObject> unmoved = KQObject::CreateObject(4);
    ObjectKeyPosRecorder recorder;
    recorder.SetInitPos(second, KQCELLINDEX(2, 0), false, 0, true);
    recorder.SetInitPos(third, KQCELLINDEX(1, 0), false, 0, true);
    recorder.SetInitPos(first, KQCELLINDEX(0, 0), false, 0, true);
    recorder.SetInitPos(unmoved, KQCELLINDEX(2, 2), false, 0, true);

    // A frame in which nothing moved is refused and not counted; a false result can therefore end
    // a fill.
    EXPECT_FALSE(recorder.SampleNewFrame({}));
    EXPECT_EQ(recorder.GetFrameCount(), 0);
    EXPECT_TRUE(recorder.SampleNewFrame({{second.get(), MOVED_OBJECT{{2, 0}, {2, 1}, true}}}));
    EXPECT_TRUE(recorder.SampleNewFrame({{third.get(), MOVED_OBJECT{{1, 0}, {1, 1}, true}}}));
    EXPECT_TRUE(recorder.SampleNewFrame({{first.get(), MOVED_OBJECT{{0, 0}, {0, 2}, true}}}));
    // Registered but never moved, like the fourth object, so it gets no path either.
    recorder.SetInitPos(KQObject::CreateObject(5), KQCELLINDEX(1, -1), true, 1, false);
    EXPECT_TRUE(recorder.FindInfo(first)->HasMoved());
    EXPECT_FALSE(recorder.FindInfo(unmoved)->HasMoved());
    EXPECT_EQ(recorder.FindInfo(KQObject::CreateObject(6)), nullptr);

    const KQOBJECT_FRAMES frames = recorder.GenerateFrames();
    EXPECT_EQ(frames.m_iFrameCount, 3);
    // The first object moves only in frame 3 and stands at its start in frames 1 and 2. The second
    // moves in frame 1 and repeats (2,1) until the end.
    EXPECT_EQ(PathsOf(frames), (Paths{
                                   "(0,0) > (0,0) (0,0) (0,2)",
                                   "(2,0) > (2,1) (2,1) (2,1)",
                                   "(1,0) > (1,0) (1,1) (1,1)",
                               }));
    EXPECT_EQ(frames.m_aFrames[0].m_pObject, first);
    // Generating the frames also empties the recorder: the count and the known objects are gone.
    EXPECT_EQ(recorder.GetFrameCount(), 0);
    EXPECT_EQ(recorder.FindInfo(first), nullptr);
}

TEST(ObjectKeyPosRecorderTest, BrokenBookkeepingIsFatal) {
    const std::shared_ptr<KQObject> object = KQObject::CreateObject(1);
    ObjectKeyPosRecorder recorder;
    recorder.SetInitPos(object, KQCELLINDEX(0, 0), false, 0, true);
    // An object may be registered once only; a second start position would contradict the first.
    EXPECT_FATAL(recorder.SetInitPos(object, KQCELLINDEX(1, 0), true, 1, true),
                 "Object should not in object info...");
    // An object named twice in one frame would get two steps for it, and its path would no longer
    // match the number of frames.
    EXPECT_FATAL(
        recorder.SampleNewFrame({{object.get(), MOVED_OBJECT{}}, {object.get(), MOVED_OBJECT{}}}),
        "Frame count wrong");
}

}  // namespace
