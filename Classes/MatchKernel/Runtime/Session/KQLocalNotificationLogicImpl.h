#pragma once
// The local notifications computed from the player's state: hearts full, come-back reminders,
// noon and evening reminders and the starts of the daily, weekend and balloon events, kept
// only when they fire in the day (07:00 to 20:59 local time). Local times follow the time
// zone of the process at the wall clock of KQClock. Main thread only.
//
//   auto logic = std::make_shared<KQLocalNotificationLogicImpl>(dailyEventLogic);
//   logic->ScheduleLocalNotifaction();    // when something it reads changed
//   logic->RegisterLocalNotifications();  // going to the background

#include <memory>

#include "Classes/MatchKernel/Runtime/Session/KQLocalNotificationLogic.h"

class KQDailyEventLogic;

class KQLocalNotificationLogicImpl : public KQLocalNotificationLogic {
public:
    // The daily events come from the logic (none while it is null); the settings, the
    // progress record and the weekend and balloon events from the runtime.
    explicit KQLocalNotificationLogicImpl(std::shared_ptr<KQDailyEventLogic> dailyEventLogic);

    bool ScheduleLocalNotifaction() override;
    void RegisterLocalNotifications() override;
    void ClearLocalNotifications() override;
    std::string GetNotificationText(int32_t id) const override;
    int32_t GetNextLocalTimeFromNow(int32_t hour, int32_t minute, int32_t second) const override;
    NotificationSet GetFilteredLocalNotification(const NotificationSet& set) const override;

    const NotificationSet& GetPendingNotifications() const { return m_kPending; }

private:
    // One of the three come-back texts, each with the same chance.
    std::string RandomReminderText() const;
    void AddEventStarts(NotificationSet& set) const;

    std::shared_ptr<KQDailyEventLogic> m_pDailyEventLogic;
    NotificationSet m_kPending;
};
