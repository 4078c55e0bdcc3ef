#include "apps/levelstat/LevelStatRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace {

using testing_support::PlainLevel;

KQLevelData ShortLevel() {
    KQLevelData data = PlainLevel(8);
    data.m_iInitMoveCount = 6;
    return data;
}

// Everything a play answers, as text.
std::vector<std::string> Outcomes(const std::vector<LevelPlay>& plays) {
    std::vector<std::string> texts;
    for (const LevelPlay& play : plays) {
        texts.push_back(StyledJsonText(play.result.toJSON()) + std::to_string(play.movesUsed));
    }
    return texts;
}

TEST(LevelStatRunnerTest, PlaysDependOnTheSeedAndPlayIndexOnlyNotOnTheThreads) {
    std::vector<LevelPlay> one;
    std::vector<LevelPlay> three;
    std::vector<LevelPlay> again;
    std::vector<LevelPlay> otherSeed;
    std::string error;
    ASSERT_TRUE(LevelStatRunner(1).Run(ShortLevel(), 6, 7, {}, one, error)) << error;
    ASSERT_TRUE(LevelStatRunner(3).Run(ShortLevel(), 6, 7, {}, three, error)) << error;
    ASSERT_TRUE(LevelStatRunner(2).Run(ShortLevel(), 6, 7, {}, again, error)) << error;
    ASSERT_TRUE(LevelStatRunner(3).Run(ShortLevel(), 6, 8, {}, otherSeed, error)) << error;
    ASSERT_EQ(one.size(), 6u);
    EXPECT_EQ(Outcomes(three), Outcomes(one));
    EXPECT_EQ(Outcomes(again), Outcomes(one));
    EXPECT_NE(Outcomes(otherSeed), Outcomes(one));
    for (const LevelPlay& play : one) {
        EXPECT_GE(play.movesUsed, 1);
        EXPECT_LE(play.movesUsed, 6);
    }
}

TEST(LevelStatRunnerTest, ReportsProgressUpToEveryPlay) {
    std::vector<int> done;
    std::vector<LevelPlay> plays;
    std::string error;
    ASSERT_TRUE(LevelStatRunner(2).Run(
        ShortLevel(), 4, 1, [&done](int count) { done.push_back(count); }, plays, error));
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4}));

    ASSERT_TRUE(LevelStatRunner(2).Run(ShortLevel(), 0, 1, {}, plays, error));
    EXPECT_TRUE(plays.empty());
}

TEST(LevelStatRunnerTest, ALevelThatCannotBePlayedRunsNoPlayAndGivesTheReason) {
    KQLevelData broken = ShortLevel();
    broken.m_ObjGenProb.m_aPropEntry.clear();  // nothing can be generated
    std::vector<LevelPlay> plays(2);
    std::vector<int> done;
    std::string error;
    EXPECT_FALSE(LevelStatRunner(2).Run(
        broken, 3, 1, [&done](int count) { done.push_back(count); }, plays, error));
    EXPECT_EQ(error, "not played: every generation weight is 0: no piece can be generated");
    EXPECT_TRUE(plays.empty());
    EXPECT_TRUE(done.empty());
}

TEST(LevelStatRunnerTest, APlayThatDoesNotComeToItsEndFailsTheLevel) {
    KQLevelData endless = PlainLevel(3);
    endless.m_iInitMoveCount = 1000000;
    const struct {
        const char* what;
        KQLevelData level;
        const char* error;
    } cases[] = {
        {"a board that never rests", testing_support::LevelsThatNeverRest(3).front().second,
         "play 0: the board did not come to rest"},
        {"a play that never ends", endless, "play 0: the play did not end after 10000 turns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LevelPlay> plays;
        std::string error;
        EXPECT_FALSE(LevelStatRunner(1).Run(c.level, 2, 1, {}, plays, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(LevelStatRunnerTest, ASetStopFlagBeginsNoMorePlays) {
    const std::atomic<bool> stop{true};
    LevelStatRunner runner(2);
    runner.SetStopFlag(&stop);
    std::vector<int> done;
    std::vector<LevelPlay> plays;
    std::string error;
    EXPECT_FALSE(runner.Run(
        ShortLevel(), 4, 1, [&done](int count) { done.push_back(count); }, plays, error));
    EXPECT_EQ(error, "stopped");
    EXPECT_TRUE(done.empty());
}

TEST(LevelStatRunnerTest, ZeroThreadsMeansOnePerCore) {
    EXPECT_GE(LevelStatRunner(0).GetThreadCount(), 1);
    EXPECT_EQ(LevelStatRunner(5).GetThreadCount(), 5);
}

}  // namespace
