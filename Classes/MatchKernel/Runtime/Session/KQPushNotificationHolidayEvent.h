#pragma once
// A push that announces the holiday sale: shows it while it runs, else asks the server for it.

#include <string>

#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationInstance.h"

class KQPushNotificationHolidayEvent : public KQPushNotificationInstance {
public:
    // The push's data is not used.
    explicit KQPushNotificationHolidayEvent(const std::string& data);
    void takeEffect() override;
};
