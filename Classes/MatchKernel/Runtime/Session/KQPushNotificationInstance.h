#pragma once
// An action a push notification asked for, performed in the game's next frame.

class KQPushNotificationInstance {
public:
    virtual ~KQPushNotificationInstance() = default;
    virtual void takeEffect() = 0;
};
