/*
 * Checks how erase strategies are created, how they score object types and how they prepare their
 * list of moves. A strategy is built by Create from a level and a kind; Init then collects the
 * board's moves and merges the lines of one swap, and GetPossibleMoves or GetNextMove gives the
 * outcome. The scoring tests need no board: they call InitTypeScore directly on a bare level and
 * read the scores afterwards.
 */
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyIntelligent.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyRandom.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyTargetFirst.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/FakeLevelRuntime.h"
#include "support/LogCapture.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

// The tests of failing setups loop over this list, so a kind added to the enum is not covered by
// them until it is listed here too.
constexpr KQERASE_STRATEGY kAllKinds[] = {KQERASE_STRATEGY_RANDOM, KQERASE_STRATEGY_TARGET_FIRST,
                                          KQERASE_STRATEGY_INTELLIGENT};

// A row of 1 1 5 1 4 where the right 1 moving left lines up three in the row and three in the
// column below the destination: two lines of one swap.
TestBoard CrossBoard() {
    // Squares are (x, y) from the top left. The mover at (3, 2) swaps with the 5 at (2, 2),
    // joining (0, 2) and (1, 2) in the row and (2, 3) and (2, 4) in the column.
    return BuildBoard({
        "2g 3g 4g 6g 2g",
        "3 4 6 2 3",
        "1 1 5 1 4",
        "4 6 1 3 6",
        "6 2 1 4 2",
    });
}

}  // namespace

TEST(KQEraseStrategyTest, CreatesTheStrategyOfEachKindAndNothingForOthers) {
    auto level = std::make_shared<FakeLevelRuntime>();
    // Create returns a base pointer, so only a dynamic_cast can tell which class was built. The
    // temporary owner lives until the comparison is done, so the raw pointer is still valid there.
    EXPECT_NE(dynamic_cast<KQEraseStrategyRandom*>(
                  KQEraseStrategy::Create(level, KQERASE_STRATEGY_RANDOM).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<KQEraseStrategyTargetFirst*>(
                  KQEraseStrategy::Create(level, KQERASE_STRATEGY_TARGET_FIRST).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<KQEraseStrategyIntelligent*>(
                  KQEraseStrategy::Create(level, KQERASE_STRATEGY_INTELLIGENT).get()),
              nullptr);
    // Values that match no kind give a null pointer, not a default strategy, so a caller with an
    // unchecked kind has to test the result.
    EXPECT_EQ(KQEraseStrategy::Create(level, static_cast<KQERASE_STRATEGY>(3)), nullptr);
    EXPECT_EQ(KQEraseStrategy::Create(level, static_cast<KQERASE_STRATEGY>(-1)), nullptr);
}

TEST(KQEraseStrategyTest, BaseScoresOfTheListedTypesAndZeroForOthers) {
    // The nonzero scores are powers of three, from 1 to 27. Types without a score, even the
    // negative -1, give 0 instead of failing.
    const std::vector<std::pair<KQOBJECT_TYPE, int32_t>> cases = {
        {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},   {6, 1},   {7, 3},   {8, 3},   {14, 3},
        {21, 3}, {9, 9},  {15, 9}, {25, 9}, {16, 27}, {26, 27}, {27, 27}, {28, 27}, {0, 0},
        {10, 0}, {17, 0}, {20, 0}, {22, 0}, {37, 0},  {44, 0},  {45, 0},  {-1, 0}};
    for (const auto& [type, score] : cases) {
        EXPECT_EQ(KQEraseStrategy::GetBaseScoreOfType(type), score) << "type " << type;
    }
}

TEST(KQEraseStrategyTest, BoardWithoutMoveGivesNoMove) {
    for (KQERASE_STRATEGY kind : kAllKinds) {
        // No type occurs more than twice, so no swap can line up three.
        TestBoard board = BuildBoard({
            "1g 2g 3g",
            "4 5 6",
            "1 2 3",
        });
        std::unique_ptr<KQEraseStrategy> strategy = KQEraseStrategy::Create(board.level, kind);
        EXPECT_FALSE(strategy->Init()) << "kind " << kind;
        // After a failed Init, GetNextMove may still be called and gives an empty move; a null
        // m_pObject is how a caller recognises it.
        EXPECT_EQ(strategy->GetNextMove().m_pObject, nullptr) << "kind " << kind;
        EXPECT_TRUE(strategy->GetNextMove().m_kObjects.empty()) << "kind " << kind;
    }
}

TEST(KQEraseStrategyTest, LevelWithoutBoardIsLoggedAndGivesNoMove) {
    for (KQERASE_STRATEGY kind : kAllKinds) {
        LogCapture log;
        std::unique_ptr<KQEraseStrategy> strategy =
            KQEraseStrategy::Create(std::make_shared<FakeLevelRuntime>(), kind);
        EXPECT_FALSE(strategy->Init());
        EXPECT_TRUE(log.contains("The level has no board", 2));
        EXPECT_EQ(strategy->GetNextMove().m_pObject, nullptr);

        // Create accepts a null level and still returns a strategy; the failure only shows when
        // Init returns false.
        EXPECT_FALSE(KQEraseStrategy::Create(nullptr, kind)->Init());
    }
}

TEST(KQEraseStrategyTest, EachUnfinishedCollectTargetMultipliesTheTypeScoreByTen) {
    auto level = std::make_shared<FakeLevelRuntime>();
    // Each entry starts with the type, the amount collected and the amount needed. Type 3 has two
    // unfinished entries, so its base score 1 becomes 1 * 10 * 10 = 100, while the finished entry
    // of type 7 leaves its 3 as it is.
    level->AddCollectTargets({
        {3, 0, 10},
        {3, 2, 5},
        {7, 4, 4},    // complete: no factor
        {20, 0, 10},  // no base score: stays 0
    });
    std::unique_ptr<KQEraseStrategy> strategy =
        KQEraseStrategy::Create(level, KQERASE_STRATEGY_TARGET_FIRST);
    strategy->InitTypeScore();

    EXPECT_EQ(strategy->GetTypeScore(3), 100);
    EXPECT_EQ(strategy->GetScoreOfType(3, false), 100);
    EXPECT_EQ(strategy->GetTypeScore(7), 3);
    EXPECT_EQ(strategy->GetTypeScore(20), 0);
    EXPECT_EQ(strategy->GetTypeScore(1), 1);
    // Being a target depends neither on progress nor on score: type 7 is finished and type 20
    // scores 0, yet both count.
    for (KQOBJECT_TYPE type : {3, 7, 20}) {
        EXPECT_TRUE(strategy->IsTargetType(type)) << "type " << type;
    }
    EXPECT_FALSE(strategy->IsTargetType(1));

    // Scores count only for a target the level takes and that is not finished.
    EXPECT_EQ(strategy->GetScoreOfType(7, false), 0);
    EXPECT_EQ(strategy->GetScoreOfType(1, false), 0);
    EXPECT_EQ(strategy->GetScoreOfType(3, true), 0);
    // Type 3 still has its unfinished entries and InitTypeScore is not run again, so the emptied
    // set of target types alone brings the score to 0.
    level->targetTypes.clear();
    EXPECT_EQ(strategy->GetScoreOfType(3, false), 0);
}

TEST(KQEraseStrategyTest, ClimberPiecesScoreAtOnceInALevelWithAClimberTarget) {
    auto level = std::make_shared<FakeLevelRuntime>();
    level->AddCollectTargets({{37, 0, 5, true}});
    std::unique_ptr<KQEraseStrategy> strategy =
        KQEraseStrategy::Create(level, KQERASE_STRATEGY_TARGET_FIRST);

    // The collect target added above is not enough by itself; the game type in the level record
    // decides whether climbers score.
    level->levelData.m_iGameType = 0;  // no climber target in the level record
    strategy->InitTypeScore();
    EXPECT_EQ(strategy->GetScoreOfType(2, true), 0);

    level->levelData.m_iGameType = 5;
    strategy->InitTypeScore();
    EXPECT_EQ(strategy->GetScoreOfType(2, true), 1);
    // The flag separates climbers from ordinary pieces: type 2 is no collect target here, so
    // without the flag it still scores 0.
    EXPECT_EQ(strategy->GetScoreOfType(2, false), 0);
}

TEST(KQEraseStrategyTest, InitMergesAsEveryMoveMergingEveryMoveOfTheListFound) {
    // The cross board's swap of two lines, and a busier board where many swaps line up
    // several lines and objects come out of the board's search in no id order.
    const std::vector<std::vector<std::string>> boards = {
        {"2g 3g 4g 6g 2g", "3 4 6 2 3", "1 1 5 1 4", "4 6 1 3 6", "6 2 1 4 2"},
        {"1 2 1 1 3 1", "2 1 2 2 1 3", "1 3 1 1 2 1", "3 1 3 2 1 2", "1 2 1 1 3 1", "2 1 2 3 1 2"},
    };
    for (const std::vector<std::string>& rows : boards) {
        TestBoard board = BuildBoard(rows);
        const KQPossibleMoveList found = board.map->FindAllPossibleMove(false);
        // Merging works on a copy, so every move is joined with the moves as they were found and
        // never with an already merged one.
        KQPossibleMoveList expected = found;
        for (KQOBJECT_POSSIBLEMOVE& move : expected) {
            for (const KQOBJECT_POSSIBLEMOVE& other : found) {
                // MergeWith refuses a move of another object or to another square, so trying every
                // pair joins only the lines of one swap.
                move.MergeWith(other);
            }
        }
        std::unique_ptr<KQEraseStrategy> strategy =
            KQEraseStrategy::Create(board.level, KQERASE_STRATEGY_TARGET_FIRST);
        ASSERT_TRUE(strategy->Init());

        const KQPossibleMoveList& merged = strategy->GetPossibleMoves();
        // The loop below indexes both lists by the size of one, so a difference in size has to
        // stop the test here.
        ASSERT_EQ(merged.size(), expected.size()) << rows[0];
        for (size_t i = 0; i < merged.size(); ++i) {
            // Comparing by position also requires Init to keep the order in which the search found
            // the moves.
            EXPECT_EQ(merged[i].m_pObject, expected[i].m_pObject) << rows[0] << " move " << i;
            EXPECT_EQ(merged[i].m_kDestIndex, expected[i].m_kDestIndex) << rows[0] << " move " << i;
            EXPECT_EQ(merged[i].m_kObjects, expected[i].m_kObjects) << rows[0] << " move " << i;
        }
    }
}

TEST(KQEraseStrategyTest, InitMergesTheLinesOfOneSwapIntoEachOfItsMoves) {
    TestBoard board = CrossBoard();
    std::unique_ptr<KQEraseStrategy> strategy =
        KQEraseStrategy::Create(board.level, KQERASE_STRATEGY_TARGET_FIRST);
    ASSERT_TRUE(strategy->Init());

    const std::shared_ptr<KQObject> mover = board.object(3, 2);
    const KQObjectSet expected = {board.object(0, 2), board.object(1, 2), mover, board.object(2, 3),
                                  board.object(2, 4)};
    int32_t moves = 0;
    for (const KQOBJECT_POSSIBLEMOVE& move : strategy->GetPossibleMoves()) {
        if (move.m_pObject != mover) {
            continue;
        }
        ++moves;
        EXPECT_EQ(move.m_kDestIndex, KQCELLINDEX(2, 2));
        // m_kObjects is a vector and compares in order, so the set is copied out in its id order
        // to match what merging leaves.
        const std::vector<std::shared_ptr<KQObject>> inIdOrder(expected.begin(), expected.end());
        EXPECT_EQ(move.m_kObjects, inIdOrder);
    }
    // The row and the column are found as separate moves of the same swap. Both stay in the list
    // after merging, each with all five objects, so duplicates are expected.
    EXPECT_EQ(moves, 2);
}
