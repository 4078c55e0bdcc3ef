/*
 * Plays whole levels without a screen and checks how they end: on the last move, by a win, for
 * want of a possible move, in a cascade that never rests, or at a turn limit. A test shapes a
 * KQLevelData, passes it to Init, runs Calc with an erase strategy, and then reads the runtime and
 * the target progress that stand behind the result. Init has to succeed before Calc, and a refused
 * Init leaves no runtime. The last tests cover the statistic, which runs a number of plays and
 * counts them by stars.
 */
#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/MatchKernel/Level/KQLevelResultStatistic.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "support/Data/DataPackageFixture.h"
#include "support/Data/StringFile.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace {

using testing_support::LogCapture;
using testing_support::PlainLevel;

// The level's binary file.
std::string FileBytes(const KQLevelData& level) {
    // The bytes come from the level's own SaveBinary, so the packaged files follow the format
    // without a binary sample to maintain.
    testing_support::StringFile file("level.bin");
    level.SaveBinary(&file);
    return file.bytes();
}

TEST(KQLevelResultCalculatorTest, PlaysAMovesLevelHeadlessToItsEnd) {
    KQLevelData data = PlainLevel(8);
    data.m_iInitMoveCount = 10;
    KQLevelResultCalculator calculator;
    ASSERT_TRUE(calculator.Init(data));
    const KQLEVEL_RESULT result = calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST);

    // Whether this play wins is left open, so the checks hold for both outcomes: between 1 and 10
    // moves used, none left, and a result that agrees with the runtime's targets.
    KQLevelRuntime& level = *calculator.GetLevelRuntime();
    EXPECT_TRUE(level.IsGameEnded());
    EXPECT_FALSE(level.GetInGame());
    EXPECT_GE(level.GetMoveUsed(), 1);
    EXPECT_LE(level.GetMoveUsed(), 10);
    EXPECT_EQ(level.GetLeftMoves(), 0);  // used up by swaps, or played out in hero mode
    EXPECT_EQ(result.bIsSucceed, level.IsTargetFinished());
    EXPECT_EQ(result.iLevelMode, 0);
    EXPECT_EQ(result.aTargetsInfo.size(), 1u);
    // Only a failed play has a known shortfall: fewer than the 10 pieces asked for.
    if (!result.bIsSucceed) {
        EXPECT_EQ(calculator.GetNormalTargetProgress().total, 10);
        EXPECT_LT(calculator.GetNormalTargetProgress().collected, 10);
    }
    EXPECT_EQ(calculator.GetOtherTargetProgress().total, 0);
}

TEST(KQLevelResultCalculatorTest, ABossLevelEndsWhenTheBossIsDefeated) {
    // Three hit points against 30 moves: the first line of a weapon piece defeats the boss.
    KQLevelData data = testing_support::BossLevel(8, 3, {1, 2, 3, 4});
    data.m_iInitMoveCount = 30;
    KQLevelResultCalculator calculator;
    ASSERT_TRUE(calculator.Init(data));
    const KQLEVEL_RESULT result = calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST);

    const KQLevelRuntime& level = *calculator.GetLevelRuntime();
    ASSERT_TRUE(level.IsTargetFinished());
    EXPECT_LT(level.GetMoveUsed(), 30);
    // The result counts the moves left at the win, so a boss beaten on the fourth move gives 30 -
    // 4 = 26.
    EXPECT_EQ(result.iLeftMoves, 30 - level.GetMoveUsed());
    EXPECT_GT(result.iTotalTargetValue, 100);  // the share of moves left counts
}

TEST(KQLevelResultCalculatorTest, ABoardWithoutMovesFailsItsShuffleAndEndsAtOnce) {
    // Two by two squares never line up three; object type 8 is not a normal piece.
    KQLevelData data = PlainLevel(2);
    // Adds a second target of 3 to the plain level's own target of 10. The two are reported apart,
    // as 10 under normal and 3 under other progress.
    data.SyncTargetToLevelData(8, 3, false);
    KQLevelResultCalculator calculator;
    ASSERT_TRUE(calculator.Init(data));
    const KQLEVEL_RESULT result = calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST);

    const KQLevelRuntime& level = *calculator.GetLevelRuntime();
    EXPECT_TRUE(level.IsShuffleFailed());
    EXPECT_EQ(level.GetMoveUsed(), 0);
    EXPECT_FALSE(result.bIsSucceed);
    EXPECT_EQ(calculator.GetNormalTargetProgress().collected, 0);
    EXPECT_EQ(calculator.GetNormalTargetProgress().total, 10);
    EXPECT_EQ(calculator.GetOtherTargetProgress().total, 3);
}

// Pieces of one type, or of one that outweighs the others: the first move's settle ends at
// its bound and the play with it, failed although its target was met.
TEST(KQLevelResultCalculatorTest, APlayWhoseSettleNeverComesToRestIsAFailedPlay) {
    for (const auto& [name, data] : testing_support::LevelsThatNeverRest(4)) {
        SCOPED_TRACE(name);
        KQLevelResultCalculator calculator;
        ASSERT_TRUE(calculator.Init(data));
        LogCapture log;
        const KQLEVEL_RESULT result = calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST);

        const KQLevelRuntime& level = *calculator.GetLevelRuntime();
        // The bound of 1000 cascades is met while the first move settles, so exactly one move is
        // used and the rest of the budget is never played.
        EXPECT_TRUE(log.contains("The board did not come to rest after 1000 cascades", 2));
        EXPECT_TRUE(level.IsSettleFailed());
        EXPECT_EQ(level.GetMoveUsed(), 1);
        EXPECT_FALSE(level.GetInGame());
        EXPECT_TRUE(level.IsTargetFinished());
        EXPECT_FALSE(result.bIsSucceed);
    }
}

TEST(KQLevelResultCalculatorTest, APlayPastItsTurnLimitEndsThereAsAFailedPlay) {
    KQLevelData data = PlainLevel(8);
    // Type 1 is already the plain level's target, so this raises its count from 10 to 1000 instead
    // of adding to it. The total checked at the end is therefore 1000, not 1010.
    data.SyncTargetToLevelData(1, 1000, false);  // far from met in three moves
    KQLevelResultCalculator calculator;
    ASSERT_TRUE(calculator.Init(data));
    calculator.SetTurnLimit(3);
    LogCapture log;
    const KQLEVEL_RESULT result = calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST);

    const KQLevelRuntime& level = *calculator.GetLevelRuntime();
    EXPECT_TRUE(log.contains("Calc, the play has not ended after 3 turns, it fails", 2));
    // A play cut off at the turn limit raises the same flag as a board that never comes to rest.
    EXPECT_TRUE(level.IsSettleFailed());
    EXPECT_GE(level.GetMoveUsed(), 1);
    EXPECT_LE(level.GetMoveUsed(), 3);
    // Moves not played stay in the budget of 20: three used leave 17. They are not played out as
    // they are after a win.
    EXPECT_EQ(level.GetLeftMoves(), 20 - level.GetMoveUsed());
    EXPECT_FALSE(result.bIsSucceed);
    EXPECT_EQ(calculator.GetNormalTargetProgress().total, 1000);
}

TEST(KQLevelResultCalculatorTest, LevelsWithoutAMoveBudgetAreNotPlayed) {
    KQLevelData timed = PlainLevel(8);
    timed.m_iMode = 1;
    timed.m_iSeconds = 60;
    KQLevelData noMoves = PlainLevel(8);
    noMoves.m_iInitMoveCount = 0;
    // Init accepts both levels, and it is Calc that turns them down before a move is made.
    // HasMoveBudget gives the same answer from the data alone, without setting up a runtime.
    for (const KQLevelData& data : {timed, noMoves}) {
        EXPECT_FALSE(KQLevelResultCalculator::HasMoveBudget(data));
        KQLevelResultCalculator calculator;
        ASSERT_TRUE(calculator.Init(data));
        LogCapture log;
        EXPECT_FALSE(calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST).bIsSucceed);
        EXPECT_TRUE(log.contains("Calc, only levels with a move budget can be calculated", 2));
        EXPECT_EQ(calculator.GetLevelRuntime()->GetMoveUsed(), 0);
        EXPECT_FALSE(calculator.GetLevelRuntime()->GetInGame());
    }
    EXPECT_TRUE(KQLevelResultCalculator::HasMoveBudget(PlainLevel(8)));
}

TEST(KQLevelResultCalculatorTest, ALevelThatCannotBePlayedIsRefusedAtInit) {
    KQLevelData data = PlainLevel(8);
    // A table without entries counts as one whose weights are all 0, since neither can produce a
    // piece.
    data.m_ObjGenProb.m_aPropEntry.clear();
    LogCapture log;
    KQLevelResultCalculator calculator;
    EXPECT_FALSE(calculator.Init(data));
    EXPECT_TRUE(log.contains("cannot be played: every generation weight is 0", 2));
    EXPECT_EQ(calculator.GetLevelRuntime(), nullptr);
}

TEST(KQLevelResultCalculatorTest, CalcBeforeInitIsFatal) {
    KQLevelResultCalculator calculator;
    // Calling in the wrong order is fatal, whereas a level that cannot be played only gives a
    // failed result or a false Init.
    EXPECT_FATAL(calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST), "Should initialize first!");
}

// Init with a path reads from an installed data package, which the plain tests above do without.
class KQLevelResultCalculatorFileTest : public testing_support::DataPackageFixture {};

TEST_F(KQLevelResultCalculatorFileTest, ReadsTheLevelFileFromTheDataPackage) {
    installPackage({{"levels/plain.bin", FileBytes(PlainLevel(8))}});
    KQLevelResultCalculator calculator;
    ASSERT_TRUE(calculator.Init("levels/plain.bin"));
    // 20 is the plain level's move count, so finding it here shows that the data came through the
    // file.
    EXPECT_EQ(calculator.GetLevelRuntime()->GetLevelData().GetInitMoveCount(), 20);

    LogCapture log;
    KQLevelResultCalculator missing;
    EXPECT_FALSE(missing.Init("levels/missing.bin"));
    EXPECT_TRUE(log.contains("Failed to load level data from file: levels/missing.bin", 2));
    EXPECT_EQ(missing.GetLevelRuntime(), nullptr);
}

TEST_F(KQLevelResultCalculatorFileTest, ALevelFileThatDoesNotLoadOrCannotBePlayedIsRefused) {
    KQLevelData noTargets = PlainLevel(8);
    // A count of 0 takes away the plain level's only target.
    noTargets.SyncTargetToLevelData(1, 0, false);
    // The first file is cut off after 30 bytes and cannot be read to its end. The second is
    // complete but has nothing to collect. Both are reported with the same line, which names the
    // path.
    installPackage({{"levels/short.bin", FileBytes(PlainLevel(8)).substr(0, 30)},
                    {"levels/no-targets.bin", FileBytes(noTargets)}});
    for (const char* path : {"levels/short.bin", "levels/no-targets.bin"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        KQLevelResultCalculator calculator;
        EXPECT_FALSE(calculator.Init(path));
        EXPECT_TRUE(log.contains(std::string("Failed to load level data from file: ") + path, 2));
        EXPECT_EQ(calculator.GetLevelRuntime(), nullptr);
    }
}

TEST(KQLevelResultStatisticTest, ZeroPlaysGiveFourZeroCounters) {
    KQLevelResultStatistic statistic;
    statistic.Init(PlainLevel(8), 0);
    EXPECT_TRUE(statistic.Do());
    // The four slots are there even without a play, so they can be indexed by stars without
    // checking the size.
    EXPECT_EQ(statistic.GetStatistic(), (std::vector<int>{0, 0, 0, 0}));
}

TEST(KQLevelResultStatisticTest, CountsEveryPlayAndCallsBackWithItsIndex) {
    KQLevelData data = PlainLevel(8);
    data.m_iInitMoveCount = 5;
    KQLevelResultStatistic statistic;
    statistic.Init(data, 3);
    std::vector<int> calls;
    statistic.SetOneResultCalcedCallBack([&calls](int play) { calls.push_back(play); });
    ASSERT_TRUE(statistic.Do());
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(statistic.GetResults().size(), 3u);
    // The outcome of the three plays is not fixed, so the counters are checked against a recount
    // of the same results and against their sum.
    EXPECT_EQ(statistic.GetStatistic(),
              KQLevelResultStatistic::CountByStars(statistic.GetResults()));
    const std::vector<int> counts = statistic.GetStatistic();
    EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 3);
}

TEST(KQLevelResultStatisticTest, CountsSucceededPlaysByStarsAndFailedOnesUnderZero) {
    auto result = [](bool succeed, int32_t stars) {
        KQLEVEL_RESULT value;
        value.bIsSucceed = succeed;
        value.iStar = stars;
        return value;
    };
    // Slot 0 takes the failed plays whatever stars they carry: the failed ones with 2 and 0 stars
    // make 2. The succeeded ones give 1 with one star, 1 with two and 2 with three.
    EXPECT_EQ(
        KQLevelResultStatistic::CountByStars({result(true, 1), result(true, 3), result(true, 3),
                                              result(false, 2), result(false, 0), result(true, 2)}),
        (std::vector<int>{2, 1, 1, 2}));
    // Stars must lie in 0 to 3. The range holds for failed plays too, although their stars do not
    // choose the slot.
    EXPECT_FATAL(KQLevelResultStatistic::CountByStars({result(true, 4)}), "Star must be valid!");
    EXPECT_FATAL(KQLevelResultStatistic::CountByStars({result(false, -1)}), "Star must be valid!");
}

}  // namespace
