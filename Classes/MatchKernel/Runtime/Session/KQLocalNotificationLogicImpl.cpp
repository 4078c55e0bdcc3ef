/*
 * Builds the reminders for the time the player is away and passes them to the platform.
 * ScheduleLocalNotifaction collects candidates keyed by seconds from now, drops those outside the
 * day hours and stores the rest in m_kPending. RegisterLocalNotifications hands over that stored
 * set without recomputing it, so the seconds count from the schedule call and the two calls belong
 * close together. While candidates are collected, a later one for the same second replaces the
 * earlier one.
 */
#include "KQLocalNotificationLogicImpl.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQLocalTime.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQDailyEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

struct NotificationText {
    const char* text;
    // The localization keys whose texts fill the "%s" of the text, in order.
    std::vector<const char*> keys;
};

// A notification id is the index here plus one, so the order must match the text constants below,
// and the first three must stay the general reminders that RandomReminderText draws from.
const std::array<NotificationText, 7>& NotificationTexts() {
    static const std::array<NotificationText, 7> texts = {{
        {"%s is bullying the forest animals, won't you come and save them in %s?!",
         {"BOSS_NAME", "GAME_NAME"}},
        {"Come back to %s and keep the forest animals safe and happy!", {"GAME_NAME"}},
        {"The cute animals in %s miss you, keep them happy and safe from %s!",
         {"GAME_NAME", "BOSS_NAME"}},
        {"Hearts Full! Continue playing %s!", {"GAME_NAME"}},
        {"Time event! Get 1 item for free if you play 5 times during the event.", {}},
        {"Paradise voziv ora Doroda starts Now!", {}},
        {"Balloon event starts Now!", {}},
    }};
    return texts;
}

constexpr int32_t kHeartsFullText = 4;
constexpr int32_t kDailyEventText = 5;
constexpr int32_t kWeekEventText = 6;
constexpr int32_t kBalloonEventText = 7;
constexpr int32_t kFirstDayHour = 7;
constexpr int32_t kLastDayHour = 20;
constexpr int32_t kSecondsPerHour = 3600;
// Counted from the moment of scheduling: 1, 2, 4, 8, 16 and 32 days.
constexpr std::initializer_list<int32_t> kComeBackHours = {24, 48, 96, 192, 384, 768};
// Local hours of the day, unlike the list above.
constexpr std::initializer_list<int32_t> kReminderHours = {12, 19};

// Fills the "%s" of the localized text with the localized names in turn. The format comes
// from the language file, so it is filled by hand rather than handed to printf.
std::string FillNames(std::string text, const std::vector<const char*>& keys) {
    std::size_t from = 0;
    for (const char* key : keys) {
        const std::size_t at = text.find("%s", from);
        // A translation with fewer placeholders than keys leaves the remaining names out; one with
        // more keeps the surplus "%s" as plain text.
        if (at == std::string::npos) {
            break;
        }
        const std::string name = STR(key);
        text.replace(at, 2, name);
        // The search resumes behind the inserted name, so a "%s" inside a name is not taken for a
        // placeholder.
        from = at + name.size();
    }
    return text;
}

// An event whose data is loaded and whose start is still ahead notifies at its start.
template <typename Logic>
void AddEventStart(const Logic* logic, const std::string& text,
                   KQLocalNotificationLogic::NotificationSet& set) {
    if (logic == nullptr || logic->GetState() < Logic::kStateReady) {
        return;
    }
    const int32_t seconds = logic->GetEventStartSeconds();
    if (seconds > 0) {
        set[seconds] = text;
    }
}

}  // namespace

KQLocalNotificationLogicImpl::KQLocalNotificationLogicImpl(
    std::shared_ptr<KQDailyEventLogic> dailyEventLogic)
    : m_pDailyEventLogic(std::move(dailyEventLogic)) {}

bool KQLocalNotificationLogicImpl::ScheduleLocalNotifaction() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQSetting> setting = runtime ? runtime->GetSetting() : nullptr;
    if (setting == nullptr || !setting->IsNotifyOn()) {
        // Emptied as well, so that a later RegisterLocalNotifications does not hand over reminders
        // from before the switch-off.
        m_kPending.clear();
        return false;
    }
    NotificationSet set;
    const std::shared_ptr<KQUserData> userData = runtime->GetUserData();
    if (userData != nullptr && userData->GetSecondsToFullLife() > 0) {
        set[userData->GetSecondsToFullLife()] = GetNotificationText(kHeartsFullText);
    }
    // Whole days ahead mean about the same time of day as now, so when this runs at 23:30 the
    // filter below drops all six.
    for (const int32_t hours : kComeBackHours) {
        set[hours * kSecondsPerHour] = RandomReminderText();
    }
    const int32_t secondsToOneLife = userData != nullptr ? userData->GetSecondsToOneLife() : 0;
    for (const int32_t hour : kReminderHours) {
        const int32_t seconds = GetNextLocalTimeFromNow(hour, 0, 0);
        // Kept only if secondsToOneLife runs out before the reminder: with 1800, a noon 600
        // seconds away is skipped, while 19:00, at 25800, stays. Without user data the value is 0,
        // which lets through any time still ahead.
        if (secondsToOneLife < seconds) {
            set[seconds] = RandomReminderText();
        }
    }
    // Added last, so that an event's text wins over a reminder for the same second.
    AddEventStarts(set);
    m_kPending = GetFilteredLocalNotification(set);
    return true;
}

void KQLocalNotificationLogicImpl::AddEventStarts(NotificationSet& set) const {
    if (m_pDailyEventLogic != nullptr) {
        for (const DAILY_EVENT& event : m_pDailyEventLogic->GetDailyEvents()) {
            const int32_t seconds = event.CalculateSecondsToThisEventFromNow();
            if (seconds >= 0) {
                set[seconds] = GetNotificationText(kDailyEventText);
            }
        }
    }
    // Not checked for null: ScheduleLocalNotifaction calls this only after it got the settings
    // from the runtime, and another caller would have to ensure the same.
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    AddEventStart(runtime->GetWeekEventLogic().get(), GetNotificationText(kWeekEventText), set);
    AddEventStart(runtime->GetBalloonEventLogic().get(), GetNotificationText(kBalloonEventText),
                  set);
}

void KQLocalNotificationLogicImpl::RegisterLocalNotifications() {
    QorLog("%s, Register %d local notifications", "RegisterLocalNotifications",
           static_cast<int>(m_kPending.size()));
    KQPlatformUtil::ScheduleLocalNotification(m_kPending);
}

void KQLocalNotificationLogicImpl::ClearLocalNotifications() {
    // Cancelling is done by scheduling an empty set; m_kPending is not touched and can be
    // registered again.
    KQPlatformUtil::ScheduleLocalNotification({});
}

std::string KQLocalNotificationLogicImpl::GetNotificationText(int32_t id) const {
    const auto& texts = NotificationTexts();
    // Checked before the subtraction, since id 0 would wrap to a huge index.
    QOR_REQUIRE(id >= 1 && id <= static_cast<int32_t>(texts.size()),
                "Unknown local notification id");
    const NotificationText& entry = texts[static_cast<std::size_t>(id - 1)];
    // Id 4 gives "4---Hearts Full! Continue playing ...!" with the game's name filled in. The
    // filled text is passed as an argument, so a '%' left in it is not read as a format.
    return FormatStr("%d---%s", id, FillNames(STR(entry.text), entry.keys).c_str());
}

int32_t KQLocalNotificationLogicImpl::GetNextLocalTimeFromNow(int32_t hour, int32_t minute,
                                                              int32_t second) const {
    const int64_t now = KQClock::Get().WallSeconds();
    // At 10:00 the next 12:00 is 7200 seconds away; at 13:00 it is tomorrow's, 82800 seconds away
    // unless the clocks change.
    const int64_t target = NextLocalTimeOfDay(now, hour, minute, second);
    const std::tm local = LocalTimeOf(target);
    char text[64] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    QorLog("Current local time and date: %s", text);
    // The next time of day is about a day away at most, so the difference fits in an int32.
    return static_cast<int32_t>(target - now);
}

KQLocalNotificationLogic::NotificationSet
KQLocalNotificationLogicImpl::GetFilteredLocalNotification(const NotificationSet& set) const {
    // Read once, so that all entries are measured from the same moment.
    const int64_t now = KQClock::Get().WallSeconds();
    NotificationSet filtered;
    for (const auto& [seconds, text] : set) {
        const int hour = LocalTimeOf(now + seconds).tm_hour;
        // Only the hour at firing time counts: 3600 seconds from 19:30 lands at 20:30 and stays,
        // from 20:30 it lands at 21:30 and is dropped.
        if (hour >= kFirstDayHour && hour <= kLastDayHour) {
            filtered.emplace(seconds, text);
        }
    }
    return filtered;
}

std::string KQLocalNotificationLogicImpl::RandomReminderText() const {
    // lrand48 is never negative, so the remainder is 0 to 2 and the id 1 to 3; the hearts and
    // event texts, 4 to 7, are never drawn.
    return GetNotificationText(static_cast<int32_t>(lrand48() % 3) + 1);
}
