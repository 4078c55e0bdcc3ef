/*
 * Tests the small records nested in the player data on their own, without a player record or a
 * store. Each test fills a record directly or through Parse and checks the fields, the answers or
 * the JSON it writes. Several fields are set to values other than their defaults first, so that a
 * value kept, reset or overwritten can be told apart. Records that depend on time read it from the
 * FakeClock created at the start of the test.
 */
#include "Classes/MatchKernel/Runtime/Records/KQUserDataRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Data/JsonOf.h"
#include "support/FakeClock.h"

namespace {

using testing_support::FakeClock;
using testing_support::JsonOf;

TEST(KQUserDataRecordsTest, ANoHeartPeriodRunsForItsSeconds) {
    FakeClock clock(1700000000);
    NO_HEART_MODE mode;
    EXPECT_FALSE(mode.IsInNoHeartMode());
    EXPECT_EQ(mode.SecondsToEnd(), 0);

    // The end is exclusive: after 3599 of 3600 seconds the mode still runs with one second left,
    // and at 3600 it is over.
    mode.BeginNoHeartMode(3600);
    clock.Advance(3599);
    EXPECT_TRUE(mode.IsInNoHeartMode());
    EXPECT_EQ(mode.SecondsToEnd(), 1);
    clock.Advance(1);
    EXPECT_FALSE(mode.IsInNoHeartMode());
    EXPECT_EQ(mode.SecondsToEnd(), 0);
}

TEST(KQUserDataRecordsTest, TheObstacleLevelTakesThreeDifferentHelpers) {
    OBSTACLE_LEVEL_DATA obstacle;
    EXPECT_TRUE(obstacle.AddHelpedUser("a"));
    // A helper who is already listed does not take up a second place.
    EXPECT_FALSE(obstacle.AddHelpedUser("a"));
    EXPECT_TRUE(obstacle.AddHelpedUser("b"));
    EXPECT_FALSE(obstacle.IsClearedForHelpUsers());
    EXPECT_TRUE(obstacle.AddHelpedUser("c"));
    EXPECT_TRUE(obstacle.IsClearedForHelpUsers());
    // A new name is refused too once three helpers are listed.
    EXPECT_FALSE(obstacle.AddHelpedUser("d"));

    obstacle.m_aMissionCleared = {true, true, true};
    EXPECT_TRUE(obstacle.IsClearedForQuest());
    obstacle.DeactiveObstacleLevel();
    // Comparing the whole JSON with a fresh record catches any stored field the reset leaves
    // behind, the helpers included.
    EXPECT_EQ(obstacle.toJSON(), OBSTACLE_LEVEL_DATA().toJSON());
}

TEST(KQUserDataRecordsTest, AStoredObstacleLevelKeepsAtMostThreeHelperTexts) {
    OBSTACLE_LEVEL_DATA obstacle;
    // Set before parsing so that stars left alone can be told from stars reset to zero.
    obstacle.m_aLevelStars = {1, 2, 3};
    obstacle.Parse(JsonOf(R"({"aMissionCleared": [true, 1], "aLevelStars": "none",
                              "aHelpedUsers": ["a", 7, "b", "c", "d"]})"));
    // The number 1 counts as true, and the third flag, absent from the short array, is false.
    EXPECT_EQ(obstacle.m_aMissionCleared, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(obstacle.m_aLevelStars, (std::array<int32_t, 3>{1, 2, 3}))
        << "stars are read only from an array";
    // The 7 is not a text and is skipped without using up a place, so "c" still fits and "d" is
    // the one left out.
    EXPECT_EQ(obstacle.m_aHelpedUsers, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(KQUserDataRecordsTest, MapsOfEventsAndFramesMergeOrRestartAsTheirOwnersExpect) {
    DAILY_EVENTS events;
    events.Parse(JsonOf(R"({"1": {"PlayTime": 2}})"));
    // Parsing again adds to the events already held, so event 1 survives. The key "x" is not a
    // number and is dropped.
    events.Parse(JsonOf(R"({"4": {"PlayTime": 1}, "x": {"PlayTime": 9}})"));
    EXPECT_EQ(events.toJSON(), JsonOf(R"({"1": {"LastConsumedTime": 0, "PlayTime": 2},
                                          "4": {"LastConsumedTime": 0, "PlayTime": 1}})"));

    AVATAR_FRAMES frames;
    frames.Parse(JsonOf(R"({"2": true})"));
    // Frames start over with each Parse: frame 2 is gone afterwards, and an explicit false for
    // frame 0 is respected.
    frames.Parse(JsonOf(R"({"0": false, "3": true})"));
    EXPECT_EQ(frames.toJSON(), JsonOf(R"({"0": false, "3": true})"));
    // Nothing given means frame 0 is owned, even though the previous text had it as false.
    frames.Parse(JsonOf("{}"));
    EXPECT_EQ(frames.toJSON(), JsonOf(R"({"0": true})"));
}

TEST(KQUserDataRecordsTest, TheBalloonRecordTakesOnlyIntegerMembers) {
    BALLOON_EVENT_RECORD balloon;
    balloon.m_iWeekId = 12;
    balloon.m_iBalloonEventScore = 300;
    // The text "13" is not converted, so the week stays 12 while the integers beside it are taken.
    balloon.Parse(JsonOf(R"({"iWeekId": "13", "iBalloonEventScore": 450, "iRewarded": 1})"));
    EXPECT_EQ(balloon.m_iWeekId, 12);
    EXPECT_EQ(balloon.m_iBalloonEventScore, 450);
    EXPECT_EQ(balloon.m_iRewarded, 1);
}

TEST(KQUserDataRecordsTest, ALifeExhaustionIsCountedAtTheClock) {
    FakeClock clock(1700000000);
    LIFE_EXHAUST_EVENT_DATA exhaustion;
    // The count starts at 4 so that its reset to 0 by the exhaustion is visible.
    exhaustion.m_iLifeCostsCount = 4;
    exhaustion.RecordLifeExhausted(37);
    EXPECT_EQ(exhaustion.toJSON(), JsonOf(R"({"iLifeExhaustedCount": 1, "iHappenLevel": 37,
                                              "iHappenTime": 1700000000, "iLifeCostsCount": 0})"));
}

}  // namespace
