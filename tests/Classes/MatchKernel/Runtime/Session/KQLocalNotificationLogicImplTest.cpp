/*
 * Checks how local reminders are worked out, filtered and handed to the platform.
 * ScheduleLocalNotifaction builds a set that maps seconds from now to a text, using the clock, the
 * player's lives, the notify setting and the events, and drops entries that would fire at night.
 * RegisterLocalNotifications passes that pending set to the platform, and ClearLocalNotifications
 * cancels it there. Time is a fake clock in a fixed zone, so offsets can be compared exactly. A
 * test changes the state, schedules again and reads the pending set or the captured log.
 */
#include "Classes/MatchKernel/Runtime/Session/KQLocalNotificationLogicImpl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"
#include "support/Data/LocalizationFixture.h"
#include "support/Economy/FakeEventLogics.h"
#include "support/Fatal.h"
#include "support/FixedTimeZone.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::FakeBalloonEventLogic;
using testing_support::FakeDailyEventLogic;
using testing_support::FakeWeekEventLogic;
using testing_support::KeyValueText;
using testing_support::LogCapture;
using NotificationSet = KQLocalNotificationLogic::NotificationSet;

constexpr int32_t kHour = 3600;

// Local times of Berlin (CET, CEST from the last Sunday of March to the last of October).
class KQLocalNotificationLogicImplTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        // The recovery time is static, so a value set by one test would reach the next. It is read
        // before the base set-up runs and put back after the base tear-down.
        m_previousRecoverSeconds = KQUserDataBase::GetLifeRecoverSeconds();
        UserDataFixture::SetUp();
        // The two names that the expected notification texts contain; they are looked up in the
        // installed locale table.
        installPackage({{"tables/locale/english.json",
                         KeyValueText({{"GAME_NAME", "Pebble Woods"}, {"BOSS_NAME", "Grim"}})}});
        runtime.setting = KQSetting::Create();
        runtime.setting->Init(&settingsStore);
        // The starting time of the tests that set no other: noon is then 2 hours away and 19:00 is
        // 9 hours away.
        at("2026-06-10 10:00:00");
    }
    void TearDown() override {
        UserDataFixture::TearDown();
        KQUserDataBase::SetLifeRecoverSeconds(m_previousRecoverSeconds);
    }

    // Sets the fake clock by a wall time of the zone, so the tests can be written in the times a
    // player would see.
    void at(const char* localTime) { zone.SetLocalTime(clock, localTime); }
    // The entries come out by rising time, so the expected lists are written in that order.
    static std::vector<int32_t> secondsOf(const NotificationSet& set) {
        std::vector<int32_t> seconds;
        for (const auto& [at, text] : set) {
            seconds.push_back(at);
        }
        return seconds;
    }
    // The notification id of each entry, from its "<id>---" prefix.
    static std::vector<int> idsOf(const NotificationSet& set) {
        std::vector<int> ids;
        for (const auto& [at, text] : set) {
            // atoi stops at the first character that is not a digit, so "4---Hearts Full!" gives
            // 4. A text without a leading number gives 0, which is no id used here.
            ids.push_back(std::atoi(text.c_str()));
        }
        return ids;
    }

    testing_support::FixedTimeZone zone{"Europe/Berlin"};
    testing_support::MemoryStore settingsStore;
    std::shared_ptr<FakeDailyEventLogic> dailyEvents =
        std::make_shared<FakeDailyEventLogic>(testing_support::NewCallJournal());
    KQLocalNotificationLogicImpl logic{dailyEvents};

private:
    int32_t m_previousRecoverSeconds = 0;
};

TEST_F(KQLocalNotificationLogicImplTest, TextsCarryTheirIdAndTheLocalizedNames) {
    EXPECT_EQ(logic.GetNotificationText(1),
              "1---Grim is bullying the forest animals, won't you come and save them in Pebble "
              "Woods?!");
    EXPECT_EQ(logic.GetNotificationText(3),
              "3---The cute animals in Pebble Woods miss you, keep them happy and safe from "
              "Grim!");
    EXPECT_EQ(logic.GetNotificationText(4), "4---Hearts Full! Continue playing Pebble Woods!");
    EXPECT_EQ(logic.GetNotificationText(6), "6---Paradise voziv ora Doroda starts Now!");
    // Ids 1 to 7 turn up in these tests; an id outside the known ones stops the program instead of
    // giving an empty text.
    EXPECT_FATAL(logic.GetNotificationText(8), "Unknown local notification id");
}

TEST_F(KQLocalNotificationLogicImplTest, TheNextLocalTimeCrossesDaysAndDaylightSavingChanges) {
    // One question per row: how many seconds from now until the local clock next shows
    // hour:minute:second. The exact moment counts as 0, and one second later the wait is a day
    // less a second, 86399. From 21:30 to noon is 14 h 30 min on a plain night, but 13 h 30 min or
    // 15 h 30 min across a clock change, so adding a fixed 86400 to today's target would be an
    // hour off.
    struct Case {
        const char* now;
        int hour, minute, second;
        int32_t expected;
    };
    for (const Case& c : {
             Case{"2026-06-10 10:00:00", 12, 0, 0, 2 * kHour},
             Case{"2026-06-10 12:00:00", 12, 0, 0, 0},
             Case{"2026-06-10 12:00:01", 12, 0, 0, 24 * kHour - 1},
             Case{"2026-06-10 21:30:00", 12, 0, 0, 14 * kHour + 1800},
             Case{"2026-06-10 23:59:59", 0, 0, 0, 1},
             // The night the clocks go forward has 23 hours, the one they go back 25.
             Case{"2026-03-28 21:30:00", 12, 0, 0, 13 * kHour + 1800},
             Case{"2026-10-24 21:30:00", 12, 0, 0, 15 * kHour + 1800},
         }) {
        at(c.now);
        EXPECT_EQ(logic.GetNextLocalTimeFromNow(c.hour, c.minute, c.second), c.expected) << c.now;
    }
    LogCapture log;
    at("2026-03-28 21:30:00");
    logic.GetNextLocalTimeFromNow(19, 0, 0);
    // The logged date is that of the target and not of the clock: at 21:30 today's 19:00 is over,
    // so the line names the following day, after the clock change.
    EXPECT_TRUE(log.contains("Current local time and date: 2026-03-29 19:00:00"));
}

TEST_F(KQLocalNotificationLogicImplTest, OnlyNotificationsFiringFrom7To2059LocalStay) {
    at("2026-06-10 21:30:00");
    // An entry's local time is the clock plus its key: 21:30 plus 9 h 30 min is 07:00, which
    // stays, and one second less falls away. The upper end is open, so 20:59:59 stays and 21:00
    // goes.
    const NotificationSet set = {{24 * kHour, "a"},          // 21:30
                                 {14 * kHour + 1800, "b"},   // 12:00
                                 {9 * kHour + 1799, "c"},    // 06:59:59
                                 {9 * kHour + 1800, "d"},    // 07:00
                                 {23 * kHour + 1799, "e"},   // 20:59:59
                                 {23 * kHour + 1800, "f"}};  // 21:00
    EXPECT_EQ(logic.GetFilteredLocalNotification(set),
              (NotificationSet{
                  {9 * kHour + 1800, "d"}, {14 * kHour + 1800, "b"}, {23 * kHour + 1799, "e"}}));
}

TEST_F(KQLocalNotificationLogicImplTest, APlayerWithFullLivesGetsTheRemindersOfTheDay) {
    EXPECT_TRUE(logic.ScheduleLocalNotifaction());
    const NotificationSet& pending = logic.GetPendingNotifications();
    // 12:00 and 19:00 of the same day, then come-back reminders after 1, 2, 4, 8, 16 and 32 days.
    // Those are whole days, so they fire at 10:00 local time and pass the filter.
    EXPECT_EQ(secondsOf(pending),
              (std::vector<int32_t>{2 * kHour, 9 * kHour, 24 * kHour, 48 * kHour, 96 * kHour,
                                    192 * kHour, 384 * kHour, 768 * kHour}));
    // Which of the three reminder texts an entry gets is left open; only the range is checked.
    for (const int id : idsOf(pending)) {
        EXPECT_TRUE(id >= 1 && id <= 3) << id;
    }
}

TEST_F(KQLocalNotificationLogicImplTest, LateInTheEveningTheComeBackRemindersFallAway) {
    at("2026-06-10 21:30:00");
    logic.ScheduleLocalNotifaction();
    // 12:00 and 19:00 of the next day; every come-back reminder fires at 21:30.
    EXPECT_EQ(secondsOf(logic.GetPendingNotifications()),
              (std::vector<int32_t>{14 * kHour + 1800, 21 * kHour + 1800}));
}

TEST_F(KQLocalNotificationLogicImplTest, ARemindWaitsForALifeAndHeartsFullIsAnnounced) {
    // A life takes 4 hours and the count last changed an hour ago, so the first life arrives at
    // 13:00, too late for the noon reminder but in time for 19:00. Full hearts need 3 + 4 * 4 = 19
    // hours, which is 05:00 and inside the night filter.
    KQUserDataBase::SetLifeRecoverSeconds(4 * kHour);
    load(R"("CurrentLife": 0, "LastLifeModifiedTime": )" +
         std::to_string(clock.WallSeconds() - kHour));
    logic.ScheduleLocalNotifaction();
    // The next life is 3 hours away: no 12:00 reminder; full lives at 05:00 are filtered.
    EXPECT_EQ(secondsOf(logic.GetPendingNotifications()),
              (std::vector<int32_t>{9 * kHour, 24 * kHour, 48 * kHour, 96 * kHour, 192 * kHour,
                                    384 * kHour, 768 * kHour}));

    KQUserDataBase::SetLifeRecoverSeconds(1800);
    // One life short of full and changed just now, so a single recovery of 1800 s fills the
    // hearts, at 10:30.
    load(R"("CurrentLife": 4, "LastLifeModifiedTime": )" + std::to_string(clock.WallSeconds()));
    logic.ScheduleLocalNotifaction();
    EXPECT_EQ(logic.GetPendingNotifications().at(1800),
              "4---Hearts Full! Continue playing Pebble Woods!");
}

TEST_F(KQLocalNotificationLogicImplTest, EventStartsAreAnnouncedAndReplaceAReminderAtTheSameTime) {
    DAILY_EVENT noon;
    noon.m_iInDayStartTime = 12;
    DAILY_EVENT thisHour;
    thisHour.m_iInDayStartTime = 10;
    dailyEvents->dailyEvents = {noon, thisHour};
    auto week = std::make_shared<FakeWeekEventLogic>();
    week->SetState(KQWeekEventLogic::kStateReady);
    week->eventStartSeconds = 3 * kHour;
    auto balloon = std::make_shared<FakeBalloonEventLogic>();
    balloon->SetState(4);  // its data not loaded yet
    balloon->eventStartSeconds = 4 * kHour;
    // The week and balloon events are found through the runtime, unlike the daily events, which
    // the logic got in its constructor. That is why they can be set after the logic exists.
    runtime.weekEventLogic = week;
    runtime.balloonEventLogic = balloon;
    at("2026-06-10 10:30:00");

    logic.ScheduleLocalNotifaction();
    const NotificationSet& pending = logic.GetPendingNotifications();
    // From 10:30 to noon is 5400 s, the very key of the noon reminder. A key holds one text, and
    // the event's text is the one that stays.
    EXPECT_EQ(pending.at(1800 + kHour),
              "5---Time event! Get 1 item for free if you play 5 "
              "times during the event.");
    // The event of 10:00 has begun today: it is announced for tomorrow.
    EXPECT_EQ(std::atoi(pending.at(23 * kHour + 1800).c_str()), 5);
    EXPECT_EQ(pending.at(3 * kHour), "6---Paradise voziv ora Doroda starts Now!");
    // A start time alone is not enough: while the balloon logic is not ready, its event is left
    // out, although 14:30 would pass the filter.
    EXPECT_EQ(pending.count(4 * kHour), 0u);

    // A started event adds nothing; a loaded balloon event is announced.
    week->eventStartSeconds = 0;
    balloon->SetState(KQBalloonEventLogic::kStateReady);
    // Scheduling builds the set anew, so the week event's entry from the first run does not linger
    // under its 3 hour key.
    logic.ScheduleLocalNotifaction();
    EXPECT_EQ(logic.GetPendingNotifications().count(3 * kHour), 0u);
    EXPECT_EQ(logic.GetPendingNotifications().at(4 * kHour), "7---Balloon event starts Now!");
}

TEST_F(KQLocalNotificationLogicImplTest,
       TheSetGoesToThePlatformInTheBackgroundAndIsCancelledAfter) {
    logic.ScheduleLocalNotifaction();
    LogCapture log;
    logic.RegisterLocalNotifications();
    // The same eight entries as for a player with full lives at 10:00, from 2 hours (7200 s) to 32
    // days (2764800 s).
    EXPECT_TRUE(log.contains("RegisterLocalNotifications, Register 8 local notifications"));
    EXPECT_TRUE(log.contains("ScheduleLocalNotification: in 7200 s: "));
    EXPECT_TRUE(log.contains("ScheduleLocalNotification: in 2764800 s: "));

    // Emptied so that the exact comparison below sees only what the cancelling writes.
    log.clear();
    logic.ClearLocalNotifications();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"ScheduleLocalNotification: cancel all"});
    // Only the platform's copy is cancelled; the pending set keeps its entries.
    EXPECT_EQ(logic.GetPendingNotifications().size(), 8u);
}

TEST_F(KQLocalNotificationLogicImplTest, NotifyOffEmptiesTheSetSoNothingIsRegistered) {
    logic.ScheduleLocalNotifaction();
    // Without this check the empty set below would prove nothing, as it might have been empty from
    // the start.
    ASSERT_FALSE(logic.GetPendingNotifications().empty());
    runtime.setting->SetNotifyOn(false);
    EXPECT_FALSE(logic.ScheduleLocalNotifaction());
    EXPECT_TRUE(logic.GetPendingNotifications().empty());

    LogCapture log;
    logic.RegisterLocalNotifications();
    EXPECT_TRUE(log.contains("Register 0 local notifications"));
    // Registering cancels what the platform holds even when there is nothing new to add, so
    // reminders handed over before the setting was turned off do not stay behind.
    EXPECT_TRUE(log.contains("ScheduleLocalNotification: cancel all"));
}

}  // namespace
