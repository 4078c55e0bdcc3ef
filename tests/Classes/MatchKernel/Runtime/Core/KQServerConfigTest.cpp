/*
 * Checks how a server reply is read into the configuration, its daily events and its dynamic part,
 * and how long it is until an event's daily start. Parse may run repeatedly on one object, so the
 * tests look at what a later reply replaces as well as at what the first one sets. Members of the
 * wrong type are logged and read as defaults instead of failing the reply. The time to the start
 * is worked out in local time, under a fake clock and, where offsets matter, a fixed time zone.
 */
#include "Classes/MatchKernel/Runtime/Core/KQServerConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Data/JsonOf.h"
#include "support/FakeClock.h"
#include "support/FixedTimeZone.h"
#include "support/LogCapture.h"

namespace {

using testing_support::FakeClock;
using testing_support::JsonOf;
using testing_support::LogCapture;

// Serves as both input and expected output, so its keys must be exactly those the event writes
// back.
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
    EXPECT_FALSE(config.IsInHolidayEvent());
    EXPECT_TRUE(config.GetDailyEvents().empty());
    // An empty dynamic_config leaves the interval at 30, whereas the missing holiday flag and
    // event list fell back to false and empty.
    EXPECT_EQ(config.GetDynamicConfig().GetADInterval(), 30);
}

TEST(KQServerConfigTest, BadMembersOfTheReplyAreLoggedAndReadAsDefaults) {
    SERVER_CONFIG config;
    LogCapture log;
    // The two bad elements are treated differently. The number 7 is no object and is dropped; the
    // object is kept, with its string id read as 0, its numeric name as empty, and its valid
    // reward of 10 intact.
    config.Parse(JsonOf(R"({"is_in_holiday_event": "yes",
        "active_daily_event": [7, {"id": "4", "event_name": 5, "event_reward": 10}]})"));
    EXPECT_FALSE(config.IsInHolidayEvent());
    ASSERT_EQ(config.GetDailyEvents().size(), 1u);
    EXPECT_EQ(config.GetDailyEvents()[0].m_iId, 0);
    EXPECT_EQ(config.GetDailyEvents()[0].m_strName, "");
    EXPECT_EQ(config.GetDailyEvents()[0].m_iReward, 10);
    for (const char* fragment : {"invalid is_in_holiday_event", "invalid active_daily_event",
                                 "DAILY_EVENT::Parse, invalid id", "invalid event_name"}) {
        EXPECT_TRUE(log.contains(fragment, 2)) << fragment;
    }

    // A lone object is not taken as a list of one event, so the list ends up empty.
    config.Parse(JsonOf(R"({"active_daily_event": {"id": 1}})"));
    EXPECT_TRUE(config.GetDailyEvents().empty());
    config.Parse(JsonOf(R"([1, 2])"));
    EXPECT_TRUE(log.contains("SERVER_CONFIG::Parse, invalid server config", 2));
}

// Local times under a zone with daylight-saving changes (2026-03-29 and 2026-10-25).
TEST(KQServerConfigTest, SecondsToTheNextDailyStartCountTheStartDaysOwnOffset) {
    constexpr int32_t kHour = 3600;
    struct Case {
        const char* now;
        int32_t startHour;
        int32_t seconds;
    };
    // At the start hour itself the wait is 0; one second later it is a day less a second. From
    // 21:30 to 20:00 the next day is 22.5 hours by the clock: 21.5 when the clocks go forward,
    // 23.5 when they go back. In the last case 01:30 is followed half an hour later by 03:00,
    // hence 1800.
    const Case cases[] = {
        {"2026-06-10 00:00:00", 20, 20 * kHour},
        {"2026-06-10 19:59:30", 20, 30},
        {"2026-06-10 20:00:00", 20, 0},
        {"2026-06-10 20:00:01", 20, 24 * kHour - 1},
        {"2026-06-10 23:59:59", 0, 1},
        // The day the clocks go forward has 23 hours, the day they go back 25.
        {"2026-03-28 21:30:00", 20, 21 * kHour + 1800},
        {"2026-10-24 21:30:00", 20, 23 * kHour + 1800},
        {"2026-03-29 00:30:00", 20, 18 * kHour + 1800},
        {"2026-10-25 00:30:00", 20, 20 * kHour + 1800},
        // 02:00 does not exist that night: the start is the first local time after the gap.
        {"2026-03-29 01:30:00", 2, 1800},
    };
    testing_support::FixedTimeZone zone("Europe/Berlin");
    FakeClock clock;
    for (const Case& c : cases) {
        // The text is a local time, so the zone has to be set before it can be turned into clock
        // time.
        zone.SetLocalTime(clock, c.now);
        DAILY_EVENT event;
        event.m_iInDayStartTime = c.startHour;
        EXPECT_EQ(event.CalculateSecondsToThisEventFromNow(), c.seconds)
            << c.now << " to " << c.startHour << ":00";
    }
}

TEST(KQServerConfigTest, AStartHourOutsideTheDayHasNoNextStart) {
    FakeClock clock;
    // -1 and 24 lie just outside the valid hours 0 to 23. The result -1 means there is no start,
    // as distinct from 0, which means starting now.
    for (const int32_t hour : {-1, 24, 100000}) {
        DAILY_EVENT event;
        event.m_iId = 7;
        event.m_iInDayStartTime = hour;
        // A fresh capture for each hour, so the whole log must be exactly one line.
        LogCapture log;
        EXPECT_EQ(event.CalculateSecondsToThisEventFromNow(), -1) << hour;
        EXPECT_EQ(log.texts(),
                  std::vector<std::string>{"DAILY_EVENT 7 starts at no hour of the day (" +
                                           std::to_string(hour) + ")"});
    }
}

}  // namespace
