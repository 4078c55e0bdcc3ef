#pragma once
// A push that grants the push login reward: the player data starts it for the new week.

#include <string>

#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationInstance.h"

class KQPushNotificationLogin : public KQPushNotificationInstance {
public:
    // The push's data is not used.
    explicit KQPushNotificationLogin(const std::string& data);
    void takeEffect() override;
};
