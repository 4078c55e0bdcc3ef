#pragma once
// The actions push notifications asked for, kept in arrival order until the game's next
// frame performs them. Main thread only: the platform's entry point delivers pushes there.
//
//   KQPushNotificationManager::getInstance()->addPushNotificationInstances("login", data);
//   KQPushNotificationManager::getInstance()->execute();   // in the frame

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationInstance.h"

class KQPushNotificationManager {
public:
    static KQPushNotificationManager* getInstance();

    // "holiday_event" and "login" queue their action; any other type only logs. Every push
    // is reported to the game server.
    void addPushNotificationInstances(const std::string& type, const std::string& data);
    // Performs the queued actions in order and forgets them.
    void execute();
    // Forgets the queued actions (tests).
    void ResetForTests() { m_aInstances.clear(); }

private:
    KQPushNotificationManager() = default;

    std::vector<std::unique_ptr<KQPushNotificationInstance>> m_aInstances;
};
