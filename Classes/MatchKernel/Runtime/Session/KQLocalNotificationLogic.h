#pragma once
// The device's local notifications (reminders while the game is in the background): the
// pending set, seconds from now to the text handed to the platform ("<id>---<text>").

#include <cstdint>
#include <map>
#include <string>

class KQLocalNotificationLogic {
public:
    // Seconds from now to the notification's text; one notification per second value.
    using NotificationSet = std::map<int32_t, std::string>;

    virtual ~KQLocalNotificationLogic() = default;
    // Recomputes the pending set of notifications; whether notifications are on.
    virtual bool ScheduleLocalNotifaction() = 0;
    // Hands the pending set to the device (going to the background).
    virtual void RegisterLocalNotifications() = 0;
    // Cancels the device's notifications (back in the foreground); the pending set stays.
    virtual void ClearLocalNotifications() = 0;
    // The text of the notification id (1 to 7) as the platform shows it: "<id>---<text>".
    virtual std::string GetNotificationText(int32_t id) const = 0;
    // Seconds from now to the next local time of day with the hour, minute and second (0 when
    // it is now).
    virtual int32_t GetNextLocalTimeFromNow(int32_t hour, int32_t minute, int32_t second) const = 0;
    // The notifications of the set that fire from 07:00 to 20:59 local time.
    virtual NotificationSet GetFilteredLocalNotification(const NotificationSet& set) const = 0;
};
