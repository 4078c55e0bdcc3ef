/*
 * Parses server configuration replies and checks the values read, the JSON written back and the
 * lines logged for bad members. One SERVER_CONFIG object takes several replies in a row, so the
 * tests also fix what a later reply resets. The last test sets a fake clock and asks a daily event
 * how many seconds remain until its next start in local time.
 */
#include "Classes/MatchKernel/Runtime/KQServerConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeClock.h"
#include "support/JsonOf.h"
#include "support/LogCapture.h"

namespace {

using testing_support::FakeClock;
using testing_support::JsonOf;
using testing_support::LogCapture;

// Serves both as input and as the expected output of toJSON, so a member that is read but not
// written back, or written under another key, breaks the comparison.
constexpr const char* kDailyEvent = R"({
    "id": 4, "event_name": "Carrot day", "event_start_time": "2026-12-01 00:00:00",
    "event_end_time": "2026-12-31 00:00:00", "event_in_day_start_time": 20,
    "event_in_day_duration": 7200, "event_reward": 30})";

TEST(KQServerConfigTest, TheRepliesConfigurationIsReadWithItsDailyEvents) {
    SERVER_CONFIG config;
    config.Parse(JsonOf(std::string(R"({"is_in_holiday_event": true, "active_daily_event": [)") +
                        kDailyEvent + R"(], "dynamic_config": {"ad_interval": 30}})"));
    EXPECT_TRUE(config.IsInHolidayEvent());
    ASSERT_EQ(config.GetDailyEvents().size(), 1u);
    const DAILY_EVENT& event = config.GetDailyEvents()[0];
    EXPECT_EQ(event.m_iId, 4);
    EXPECT_EQ(event.m_strName, "Carrot day");
    EXPECT_EQ(event.m_iInDayStartTime, 20);
    EXPECT_EQ(event.toJSON(), JsonOf(kDailyEvent));
    EXPECT_EQ(config.GetDynamicConfig().GetADInterval(), 30);
    EXPECT_EQ(config.toJSON()["active_daily_event"][0], JsonOf(kDailyEvent));

    // A later reply replaces the list; without events the list is empty.
    config.Parse(JsonOf(R"({"dynamic_config": {}})"));
    // The flag was true after the first reply; a reply without it sets it back to false.
    EXPECT_FALSE(config.IsInHolidayEvent());
    EXPECT_TRUE(config.GetDailyEvents().empty());
    // An empty dynamic_config does not clear the interval, unlike the flag and the event list.
    EXPECT_EQ(config.GetDynamicConfig().GetADInterval(), 30);
}

TEST(KQServerConfigTest, BadMembersOfTheReplyAreLoggedAndReadAsDefaults) {
    SERVER_CONFIG config;
    LogCapture log;
    config.Parse(JsonOf(R"({"is_in_holiday_event": "yes",
        "active_daily_event": [7, {"id": "4", "event_name": 5, "event_reward": 10}]})"));
    EXPECT_FALSE(config.IsInHolidayEvent());
    // The 7 is dropped because it is no object. The second element stays although two of its
    // members are bad: those read as 0 and empty text, while the good reward of 10 is kept.
    ASSERT_EQ(config.GetDailyEvents().size(), 1u);
    EXPECT_EQ(config.GetDailyEvents()[0].m_iId, 0);
    EXPECT_EQ(config.GetDailyEvents()[0].m_strName, "");
    EXPECT_EQ(config.GetDailyEvents()[0].m_iReward, 10);
    for (const char* fragment : {"invalid is_in_holiday_event", "invalid active_daily_event",
                                 "DAILY_EVENT::Parse, invalid id", "invalid event_name"}) {
        EXPECT_TRUE(log.contains(fragment, 2)) << fragment;
    }

    config.Parse(JsonOf(R"({"active_daily_event": {"id": 1}})"));
    // A single event object is not taken as a list of one; the list ends up empty.
    EXPECT_TRUE(config.GetDailyEvents().empty());
    // Here the whole reply is an array, which is refused with a log line of its own.
    config.Parse(JsonOf(R"([1, 2])"));
    EXPECT_TRUE(log.contains("SERVER_CONFIG::Parse, invalid server config", 2));
}

// The start is a whole hour of the local day. At the start second itself the answer is 0; one
// second later it is 86399, a day less the second that has passed.
TEST(KQServerConfigTest, SecondsToTheNextDailyStartFollowTheLocalClock) {
    struct Case {
        int64_t localSecondOfDay;
        int32_t offset;
        int32_t startHour;
        int32_t seconds;
    };
    // With the start at hour 20, local midnight gives 72000 seconds and 19:59:30 gives 30. The
    // last two rows use a clock offset, where counting by UTC would give 7200 and 82800 instead of
    // 3600.
    const std::vector<Case> cases = {
        {0, 0, 20, 20 * 3600},      {19 * 3600 + 59 * 60 + 30, 0, 20, 30},
        {20 * 3600, 0, 20, 0},      {20 * 3600 + 1, 0, 20, 86399},
        {23 * 3600, 3600, 0, 3600},  // 22:00 UTC is 23:00 at UTC+1
        {1 * 3600, -7200, 2, 3600},  // 03:00 UTC is 01:00 at UTC-2
    };
    const int64_t midnight = 1766707200;  // 2025-12-26 00:00 UTC
    for (const Case& c : cases) {
        // The clock takes UTC seconds, so the offset is subtracted from the local time: 23:00 at
        // offset 3600 becomes 22:00 UTC, and 01:00 at offset -7200 becomes 03:00 UTC.
        FakeClock clock(midnight + c.localSecondOfDay - c.offset, 1000, c.offset);
        DAILY_EVENT event;
        event.m_iInDayStartTime = c.startHour;
        EXPECT_EQ(event.CalculateSecondsToThisEventFromNow(), c.seconds)
            << c.localSecondOfDay << " at offset " << c.offset;
    }
}

}  // namespace
