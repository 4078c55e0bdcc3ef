/*
 * Runs the schedule manager against a fake clock. Callbacks add their names to a shared list, and
 * tests move the clock, call Update and compare that list, which shows both which tasks ran and in
 * what order. Tasks run inside Update and not when the clock moves, so a late update delays a task
 * and also shifts its following runs.
 */
#include "Classes/MatchKernel/Runtime/Core/KQScheduleManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeClock.h"
#include "support/LogCapture.h"

namespace {

using testing_support::FakeClock;

class KQScheduleManagerTest : public ::testing::Test {
protected:
    // A callback that notes the name in runs.
    std::function<void()> Note(const std::string& name) {
        // The name is captured by value because callers pass temporaries that are gone by the time
        // the task runs.
        return [this, name] { runs.push_back(name); };
    }

    // Declared before the manager so that the fake time is in place when the manager is built and
    // outlasts it.
    FakeClock clock{1700000000};
    KQScheduleManager manager;
    std::vector<std::string> runs;
};

TEST_F(KQScheduleManagerTest, RunsAfterTheDelayThenEveryIntervalFromTheUpdateThatRanIt) {
    manager.AddTask(10, "tick", Note("tick"));
    clock.Advance(9);
    manager.Update();
    EXPECT_TRUE(runs.empty());

    clock.Advance(3);  // 12 s: first run, next due at 22
    manager.Update();
    EXPECT_EQ(runs.size(), 1u);
    // This is second 21. Counting from the planned time 10 would make the task due at 20, so
    // staying at one run shows that the interval counts from the update at 12.
    clock.Advance(9);
    manager.Update();
    EXPECT_EQ(runs.size(), 1u);
    clock.Advance(1);
    manager.Update();
    EXPECT_EQ(runs.size(), 2u);
    manager.Update();  // same second: not due again
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(KQScheduleManagerTest, ReAddingMovesTheNextRunAndKeepsTheIntervalAndPlace) {
    manager.AddTask(100, "slow", Note("old"));
    manager.AddTask(1, "other", Note("other"));
    // The new delay of 5 applies to the next run alone. The interval stays 100, so after running
    // at 5 the task is due at 105; it is silent at 104 and runs ahead of "other" at 105.
    manager.AddTask(5, "slow", Note("new"));

    clock.Advance(5);
    manager.Update();
    EXPECT_EQ(runs, (std::vector<std::string>{"new", "other"}));

    runs.clear();
    clock.Advance(99);
    manager.Update();
    EXPECT_EQ(runs, std::vector<std::string>{"other"});
    clock.Advance(1);
    manager.Update();
    EXPECT_EQ(runs, (std::vector<std::string>{"other", "new", "other"}));
}

TEST_F(KQScheduleManagerTest, ClockSetBackDelaysEveryTaskByThatTime) {
    manager.AddTask(10, "a", Note("a"));
    manager.AddTask(20, "b", Note("b"));
    // The wall clock goes back 3600 s and then forward 3619 s, ending 19 s after the start: past
    // the 10 of "a", one second short of the 20 of "b".
    clock.SetWallSeconds(clock.WallSeconds() - 3600);
    clock.Advance(3600 + 19);
    manager.Update();
    EXPECT_EQ(runs, std::vector<std::string>{"a"});
    clock.Advance(1);
    manager.Update();
    EXPECT_EQ(runs, (std::vector<std::string>{"a", "b"}));
}

TEST_F(KQScheduleManagerTest, CallbacksMayChangeTheListWithoutDisturbingTheUpdate) {
    manager.AddTask(0, "self", [this] {
        runs.push_back("self");
        manager.RemoveTask("self");
        manager.AddTask(0, "added", Note("added"));
    });
    manager.AddTask(0, "removed", Note("removed"));
    manager.AddTask(0, "remover", [this] {
        runs.push_back("remover");
        manager.RemoveTask("removed");
    });

    manager.Update();
    // "removed" was due, so it still runs in this update; "added" waits for the next one.
    EXPECT_EQ(runs, (std::vector<std::string>{"self", "removed", "remover"}));

    runs.clear();
    // "remover" runs again and removes a name that is already gone, which has no effect. It comes
    // first because "added" joined the list behind it.
    manager.Update();
    EXPECT_EQ(runs, (std::vector<std::string>{"remover", "added"}));
}

TEST_F(KQScheduleManagerTest, IntervalZeroRunsAtEveryUpdateAndRemoveStopsIt) {
    manager.AddTask(0, "poll", Note("poll"));
    manager.Update();
    manager.Update();
    EXPECT_EQ(runs.size(), 2u);
    manager.RemoveTask("poll");
    manager.Update();
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(KQScheduleManagerTest, AnEmptyCallbackIsLoggedAndNotAdded) {
    manager.AddTask(0, "kept", Note("kept"));
    testing_support::LogCapture log;
    // A null callback is refused before the existing task is touched, so "kept" still runs with
    // its old callback.
    manager.AddTask(0, "kept", nullptr);
    manager.AddTask(0, "empty", nullptr);
    EXPECT_TRUE(log.contains("AddTask, task empty has no callback and is not added", 2));
    manager.Update();
    EXPECT_EQ(runs, std::vector<std::string>{"kept"});
}

}  // namespace
