/*
 * Checks a strategy that scores moves by what they do for the collect targets and plays the
 * highest score. The score cases rate moves put together by hand, so they need only the type
 * scores and no search; the test of the chosen move runs the full Init and then looks at the
 * sorted list. A score is a sum of separate terms for the erased pieces, their row, their floors
 * and the squares around, and the expected values are written to show them.
 */
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyTargetFirst.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/Data/BoardBuilder.h"
#include "support/Data/FakeLevelRuntime.h"
#include "support/Fatal.h"

using testing_support::BuildBoard;
using testing_support::MoveOf;
using testing_support::TestBoard;

namespace {

using Target = testing_support::FakeLevelRuntime::CollectTarget;

// A board whose last two rows the case draws over three rows of plain pieces, rated with
// the case's targets; the move erases the squares, the first moving to the destination.
struct ScoreCase {
    std::string name;
    std::string row3;
    std::string row4;
    std::vector<Target> targets;
    std::vector<KQCELLINDEX> squares;
    KQCELLINDEX dest;
    int32_t expected;
};

// Cases with the destination (0, 4) leave the first piece where it is, so the three squares are
// scored as drawn. With (0, 3) the piece counts as moved up one row, onto the floor found there.
const std::vector<KQCELLINDEX> kBottomThree = {{0, 4}, {1, 4}, {2, 4}};
const std::vector<Target> kThrees = {{3, 0, 10}};

// Keeps the target of 3s beside the one under test, so the plain line still gives its 32 and the
// rest of a score belongs to the added target.
std::vector<Target> ThreesAnd(const Target& other) {
    return {{3, 0, 10}, other};
}

}  // namespace

// Some cases come in pairs to show what a term hangs on. Soil gives 1000 while it is a target and
// nothing otherwise, barrels give 10 x 50 only with water as a target, and the 100000 for the wolf
// is gone in state 1.
TEST(KQEraseStrategyTargetFirstTest, ScoresEachTermOfAMove) {
    // The three 3s score 3 x 10 (one unfinished target of 3) and 4 / 2 for their row: 32.
    const std::vector<ScoreCase> cases = {
        {"target pieces and their row",
         "4 6 2 6 2",
         "3 3 3 5 1",
         kThrees,
         kBottomThree,
         {0, 4},
         32},
        {"a frozen square", "4 6 2 6 2", "3 3f 3 5 1", kThrees, kBottomThree, {0, 4}, 42},
        {"an angry piece keeps only the terms around",
         "4 7 2 6 2",
         "3 3a 3 5 1",
         ThreesAnd({7, 0, 5}),
         kBottomThree,
         {0, 4},
         30 * 50},
        {"flowers around",
         "4 7 2 6 2",
         "3 3 3 5 1",
         ThreesAnd({7, 0, 5}),
         kBottomThree,
         {0, 4},
         32 + 30 * 50},
        // The angry piece itself counts nothing on target.
        {"an angry mover onto grass is not angry",
         "#4 6 2 6 2",
         "3a 3 3 5 1",
         kThrees,
         kBottomThree,
         {0, 3},
         22},
        {"an angry mover elsewhere is",
         "4 6 2 6 2",
         "3a 3 3 5 1",
         kThrees,
         kBottomThree,
         {0, 3},
         0},
        {"soil while soil is a target",
         "4 6 2 6 2",
         "3 3 @3 5 1",
         ThreesAnd({20, 0, 5}),
         kBottomThree,
         {0, 4},
         32 + 1000},
        {"soil while soil is no target",
         "4 6 2 6 2",
         "3 3 @3 5 1",
         kThrees,
         kBottomThree,
         {0, 4},
         32},
        {"ice around",
         "4 6 21 6 2",
         "3 3 3 5 1",
         ThreesAnd({21, 0, 5}),
         kBottomThree,
         {0, 4},
         32 + 30 * 50},
        {"barrels around for water",
         "4 6 2 6 2",
         "3 3 3 11 1",
         ThreesAnd({2, 0, 5}),
         kBottomThree,
         {0, 4},
         32 + 10 * 50},
        {"barrels around without water",
         "4 6 2 6 2",
         "3 3 3 11 1",
         kThrees,
         kBottomThree,
         {0, 4},
         32},
        {"polar bears",
         "4 28 2 6 2",
         "3 3 3 5 1",
         ThreesAnd({28, 0, 5}),
         kBottomThree,
         {0, 4},
         32 + 270 * 400},
        {"clamp bags", "4 6 2 6 2", "3 3 3 35 1", kThrees, kBottomThree, {0, 4}, 32 + 4000},
        {"electrodes to charge",
         "4 6 2 6 2",
         "3 3 3 36 1",
         kThrees,
         kBottomThree,
         {0, 4},
         32 + 500 * 2},
        {"the wolf", "4 18 2 6 2", "3 3 3 5 1", kThrees, kBottomThree, {0, 4}, 32 + 100000},
        {"the wolf in state 1", "4 18s1 2 6 2", "3 3 3 5 1", kThrees, kBottomThree, {0, 4}, 32},
        {"tortoises for eggs",
         "4 13 2 6 2",
         "3 3 3 5 1",
         ThreesAnd({8, 0, 5}),
         kBottomThree,
         {0, 4},
         32 + 30 * 50},
        {"holes and moles for diamonds",
         "23 24 2 6 2",
         "3 3 3 5 1",
         ThreesAnd({25, 0, 5}),
         kBottomThree,
         {0, 4},
         32 + 90 * 50 + 90 * 25},
        // The nut falls onto the collectible square below it: one square closer.
        {"collectibles coming closer",
         "4 26 2 6 2",
         "3 3c 3 5 1",
         ThreesAnd({26, 0, 1}),
         kBottomThree,
         {0, 4},
         32 + 100},
        // The climber adds 2000 as a climber target and (5 - row 4) x 2 climber changes.
        {"a climber of a climber target",
         "4 6 2 6 2",
         "3 3C 3 5 1",
         ThreesAnd({37, 0, 5, true}),
         kBottomThree,
         {0, 4},
         32 + 2000 + 5000 * 2},
        {"five pieces",
         "4 6 2 6 2",
         "3 3 3 3 3",
         kThrees,
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}},
         {0, 4},
         50 + 2 + 100},
        // The water's square and its left neighbour are ordinary, the one above is soil and the
        // right one an angry floor: 1000 + 1000 + 1000 + 5000.
        {"a grass maker with water",
         "4 @6 2 6 2",
         "19 2 &3 3 3",
         kThrees,
         {{0, 4}, {1, 4}},
         {1, 4},
         2 + 8000},
    };
    // Angry pieces change the sum most. In place, one removes the 32 and leaves just the 30 x 50
    // for the flower beside the line. As the mover it gives 2 x 10 + 2 = 22 on grass, where it
    // adds nothing itself but the other two still count, and 0 on a plain floor.
    for (const ScoreCase& scoreCase : cases) {
        SCOPED_TRACE(scoreCase.name);
        TestBoard board = BuildBoard({
            "2 4 2 6 4",
            "4 6 4 2 6",
            "6 2 6 4 6",
            scoreCase.row3,
            scoreCase.row4,
        });
        board.level->AddCollectTargets(scoreCase.targets);
        KQEraseStrategyTargetFirst strategy(board.level);
        // The type scores have to be set before a move is scored, as the targets of the case enter
        // through them. Init is left out because the move comes from the case and not from a
        // search.
        strategy.InitTypeScore();
        EXPECT_EQ(strategy.GetScoreForMove(MoveOf(board, scoreCase.squares, scoreCase.dest)),
                  scoreCase.expected);
    }
}

TEST(KQEraseStrategyTargetFirstTest, EraseBonusByObjectCount) {
    // The bonus does not rise steadily. Four objects give 10 and five jump to 100, while from six
    // on it is 20 for each object above five: 6 gives 20, 10 gives 100 again and 18 gives 13 x 20
    // = 260.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, 0},    {3, 0},    {4, 10},   {5, 100},  {6, 20},   {7, 40},   {8, 60},  {9, 80},
        {10, 100}, {11, 120}, {12, 140}, {13, 160}, {14, 180}, {15, 200}, {18, 260}};
    for (const auto& [count, bonus] : cases) {
        EXPECT_EQ(KQEraseStrategyTargetFirst::GetEraseBonus(count), bonus) << count << " objects";
    }
}

TEST(KQEraseStrategyTargetFirstTest, PlaysTheMoveOfTheTargetsFirst) {
    // The 3 at (3, 2) moving left lines up three target 3s; the 1 at (3, 4) moving left lines up
    // three 1s lower on the board.
    TestBoard board = BuildBoard({
        "2 4 2 6 4",
        "4 6 5 2 6",
        "3 3 5 3 2",
        "6 2 6 4 6",
        "1 1 4 1 2",
    });
    board.level->AddCollectTargets({{3, 0, 10}});
    KQEraseStrategyTargetFirst strategy(board.level);
    ASSERT_TRUE(strategy.Init());

    // Only the 3s are a target, so their line wins although the 1s lie lower and get more for
    // their row, 4 / 2 = 2 against 2 / 2 = 1.
    const KQOBJECT_POSSIBLEMOVE next = strategy.GetNextMove();
    EXPECT_EQ(next.m_pObject, board.object(3, 2));
    EXPECT_EQ(next.m_kDestIndex, KQCELLINDEX(2, 2));
    const std::vector<SORT_POSSIBLE_MOVE>& sorted = strategy.GetSortedMoves();
    ASSERT_EQ(sorted.size(), strategy.GetPossibleMoves().size());
    // Three target pieces at 10 each and 2 / 2 for row 2 make 31.
    EXPECT_EQ(sorted.front().score, 31);
    for (size_t i = 1; i < sorted.size(); ++i) {
        EXPECT_GE(sorted[i - 1].score, sorted[i].score);
        // Scoring a sorted move again must give the stored value, which shows that the rating
        // depends on nothing the sorting changed.
        EXPECT_EQ(sorted[i].score, strategy.GetScoreForMove(sorted[i].move));
    }
}

TEST(KQEraseStrategyTargetFirstTest, RatingNothingIsFatal) {
    TestBoard board = BuildBoard({
        "1 2",
        "3 4",
    });
    KQEraseStrategyTargetFirst strategy(board.level);
    // No Init has run, so the list of possible moves is empty, and sorting it is fatal.
    EXPECT_FATAL(strategy.SortNextMove(), "Possible move must exist!");
    // A move without a piece is refused here with a fatal message and does not score 0, so callers
    // must pass a real move.
    EXPECT_FATAL(strategy.GetScoreForMove(KQOBJECT_POSSIBLEMOVE()), "Move should be valid!");
}
