/*
 * Checks that the runner's results depend on the level, seed and play index and not on how threads
 * share the work. Run plays one level many times, and RunLevels sweeps a list of levels and hands
 * over each outcome through a callback in list order. Both report progress through an optional
 * callback, and both answer false with "stopped" when a stop flag ends them. Plays are compared as
 * text built from their result and move count.
 */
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

// Six moves keep a play short, and they are also the upper bound for movesUsed in the seed test.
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

// The arguments after the level are the number of plays and the seed: six plays with seed 7 on
// one, three and two threads, then with seed 8. The lists are compared element by element, so
// plays must come back by index and not in the order they finish. The last comparison shows that
// the seed really reaches the plays.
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
    // The callback appends to a plain vector while two threads play, so the runner must not call
    // it from both at once. It must also pass the counts in rising order.
    ASSERT_TRUE(LevelStatRunner(2).Run(
        ShortLevel(), 4, 1, [&done](int count) { done.push_back(count); }, plays, error));
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4}));

    // plays still holds the four from the run above, so this shows that a run of zero plays
    // succeeds and empties the list.
    ASSERT_TRUE(LevelStatRunner(2).Run(ShortLevel(), 0, 1, {}, plays, error));
    EXPECT_TRUE(plays.empty());
}

TEST(LevelStatRunnerTest, ALevelThatCannotBePlayedRunsNoPlayAndGivesTheReason) {
    KQLevelData broken = ShortLevel();
    broken.m_ObjGenProb.m_aPropEntry.clear();  // nothing can be generated
    // Starts with two entries to show that a refused level clears the caller's list and leaves no
    // old plays behind.
    std::vector<LevelPlay> plays(2);
    std::vector<int> done;
    std::string error;
    EXPECT_FALSE(LevelStatRunner(2).Run(
        broken, 3, 1, [&done](int count) { done.push_back(count); }, plays, error));
    EXPECT_EQ(error, "not played: every generation weight is 0: no piece can be generated");
    EXPECT_TRUE(plays.empty());
    EXPECT_TRUE(done.empty());
}

// Two separate limits keep a play from running forever. One is for a board that keeps moving
// within a turn; the other is a cap of 10000 turns, which a level with 1000000 moves reaches long
// before its moves run out. On one thread play 0 is the first to fail, so the message is fixed.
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
    // The runner is given a pointer to the flag, so the flag has to outlive the run.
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

// A sweep's reports, as text: the level, then its outcome.
struct SweepReport {
    size_t level;
    LevelStatOutcome outcome;
};

// Collects a sweep's reports in the order they arrive, copying each outcome because the callback
// only gets a reference. The seed is fixed at 7, which the runs of a single level must also use to
// be comparable. Answering true lets the sweep go on.
std::vector<SweepReport> Sweep(const LevelStatRunner& runner,
                               const std::vector<const KQLevelData*>& levels, int plays,
                               std::string& error) {
    std::vector<SweepReport> reports;
    EXPECT_TRUE(runner.RunLevels(
        levels, plays, 7, {},
        [&reports](size_t level, const LevelStatOutcome& outcome) {
            reports.push_back({level, outcome});
            return true;
        },
        error))
        << error;
    return reports;
}

TEST(LevelStatRunnerTest, ASweepPlaysEachLevelAsRunAloneInLevelOrderOnAnyThreadCount) {
    const KQLevelData shortLevel = ShortLevel();
    KQLevelData longer = PlainLevel(8);
    longer.m_iInitMoveCount = 9;
    KQLevelData broken = ShortLevel();
    broken.m_ObjGenProb.m_aPropEntry.clear();
    const KQLevelData restless = testing_support::LevelsThatNeverRest(3).front().second;
    // The indexes matter below: 1 has no data, 2 cannot generate pieces, 3 never rests, and 0 and
    // 5 are the same level. Since 5 must match 0 and the level run alone, a level's place in the
    // list must not affect its plays.
    const std::vector<const KQLevelData*> levels = {&shortLevel, nullptr, &broken,
                                                    &restless,   &longer, &shortLevel};
    std::vector<LevelPlay> alone;
    std::string error;
    ASSERT_TRUE(LevelStatRunner(1).Run(shortLevel, 5, 7, {}, alone, error));
    std::vector<LevelPlay> longerAlone;
    ASSERT_TRUE(LevelStatRunner(1).Run(longer, 5, 7, {}, longerAlone, error));

    // Eight threads are more than the five plays of one level.
    for (const int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        // The sweep as a whole succeeds although levels 2 and 3 fail; those failures appear only
        // in their own outcomes.
        const std::vector<SweepReport> reports = Sweep(LevelStatRunner(threads), levels, 5, error);
        ASSERT_EQ(reports.size(), levels.size());
        for (size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].level, i);
        }
        EXPECT_EQ(Outcomes(reports[0].outcome.plays), Outcomes(alone));
        EXPECT_EQ(Outcomes(reports[5].outcome.plays), Outcomes(alone));
        EXPECT_EQ(Outcomes(reports[4].outcome.plays), Outcomes(longerAlone));
        EXPECT_TRUE(reports[4].outcome.played);
        // Not to be played: no plays and no reason.
        EXPECT_FALSE(reports[1].outcome.played);
        EXPECT_TRUE(reports[1].outcome.plays.empty());
        EXPECT_EQ(reports[1].outcome.error, "");
        EXPECT_FALSE(reports[2].outcome.played);
        EXPECT_EQ(reports[2].outcome.error,
                  "not played: every generation weight is 0: no piece can be generated");
        // A failed level stops its own plays only.
        EXPECT_FALSE(reports[3].outcome.played);
        // rfind from position 0 tests the start of the text. The play number is left open here,
        // unlike in the one-thread test above.
        EXPECT_EQ(reports[3].outcome.error.rfind("play ", 0), 0u) << reports[3].outcome.error;
        EXPECT_NE(reports[3].outcome.error.find(": the board did not come to rest"),
                  std::string::npos);
    }
}

// One thread makes the order of events exact. Level 0 is reported after its second play and before
// level 2 starts, the empty level 1 follows without a play event, and the play count starts again
// at 1 for level 2.
TEST(LevelStatRunnerTest, EachLevelIsReportedAsSoonAsItAndThoseBeforeItAreDone) {
    const KQLevelData level = ShortLevel();
    std::vector<std::string> events;
    std::string error;
    ASSERT_TRUE(LevelStatRunner(1).RunLevels(
        {&level, nullptr, &level}, 2, 1,
        [&events](size_t index, int done) {
            events.push_back("play " + std::to_string(index) + " " + std::to_string(done));
        },
        [&events](size_t index, const LevelStatOutcome&) {
            events.push_back("level " + std::to_string(index));
            return true;
        },
        error));
    EXPECT_EQ(events, (std::vector<std::string>{"play 0 1", "play 0 2", "level 0", "level 1",
                                                "play 2 1", "play 2 2", "level 2"}));
}

// The callback can end the sweep, with the same error text as the stop flag. Level 0 is still
// reported because its answer is what stops the sweep; levels 1 and 2 are not.
TEST(LevelStatRunnerTest, AReportAnsweringFalseEndsTheSweep) {
    const KQLevelData level = ShortLevel();
    std::vector<size_t> reported;
    std::string error;
    EXPECT_FALSE(LevelStatRunner(1).RunLevels(
        {&level, &level, &level}, 2, 1, {},
        [&reported](size_t index, const LevelStatOutcome&) {
            reported.push_back(index);
            return false;
        },
        error));
    EXPECT_EQ(error, "stopped");
    EXPECT_EQ(reported, std::vector<size_t>{0});
}

// The flag holds back plays, not reports: the null level at index 0 has nothing to play and is
// still reported, while level 1 would need a play and is not.
TEST(LevelStatRunnerTest, ASetStopFlagEndsASweepBeforeItsFirstPlay) {
    const std::atomic<bool> stop{true};
    LevelStatRunner runner(2);
    runner.SetStopFlag(&stop);
    const KQLevelData level = ShortLevel();
    std::vector<size_t> reported;
    std::string error;
    EXPECT_FALSE(runner.RunLevels(
        {nullptr, &level}, 2, 1, {},
        [&reported](size_t index, const LevelStatOutcome&) {
            reported.push_back(index);
            return true;
        },
        error));
    EXPECT_EQ(error, "stopped");
    EXPECT_EQ(reported, std::vector<size_t>{0}) << "only the level that needs no play";
}

// The count for 0 depends on the machine, so only its lower bound is checked; a given count is
// kept as it is.
TEST(LevelStatRunnerTest, ZeroThreadsMeansOnePerCore) {
    EXPECT_GE(LevelStatRunner(0).GetThreadCount(), 1);
    EXPECT_EQ(LevelStatRunner(5).GetThreadCount(), 5);
}

}  // namespace
