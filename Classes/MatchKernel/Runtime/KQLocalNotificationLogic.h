#pragma once
// The device's local notifications (reminders while the game is in the background). Only
// what the runtime calls is declared here; the logic comes with the session services.

class KQLocalNotificationLogic {
public:
    virtual ~KQLocalNotificationLogic() = default;
    // Recomputes the pending set of notifications; whether notifications are on.
    virtual bool ScheduleLocalNotifaction() = 0;
    // Hands the pending set to the device (going to the background).
    virtual void RegisterLocalNotifications() = 0;
    // Cancels the device's notifications (back in the foreground).
    virtual void ClearLocalNotifications() = 0;
};
