/*
 * Turns a push's type into an action object that waits in m_aInstances until execute runs its
 * takeEffect. Adding a push and performing it are separate steps that share this one list, with no
 * lock around it.
 */
#include "KQPushNotificationManager.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationHolidayEvent.h"
#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationLogin.h"
#include "libQorSDK/core/internal/QorLog.h"

KQPushNotificationManager* KQPushNotificationManager::getInstance() {
    static KQPushNotificationManager instance;
    return &instance;
}

void KQPushNotificationManager::addPushNotificationInstances(const std::string& type,
                                                             const std::string& data) {
    if (type == "holiday_event") {
        m_aInstances.push_back(std::make_unique<KQPushNotificationHolidayEvent>(data));
    } else if (type == "login") {
        m_aInstances.push_back(std::make_unique<KQPushNotificationLogin>(data));
    } else {
        QorLog(
            "KQPushNotificationManager::addPushNotificationInstances: do nothing when the "
            "push notification (%s) is coming",
            type.c_str());
    }
    // Runs for unknown types too. Without a runtime the report is skipped, while a known action
    // stays queued.
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->trackPn(type, data);
    }
}

void KQPushNotificationManager::execute() {
    // An action may queue another push; that one waits for the next frame.
    std::vector<std::unique_ptr<KQPushNotificationInstance>> due = std::move(m_aInstances);
    // A moved-from vector has unspecified contents, so the clear makes it surely empty before the
    // loop. Actions then add to this list and not to the one being walked.
    m_aInstances.clear();
    for (const std::unique_ptr<KQPushNotificationInstance>& instance : due) {
        instance->takeEffect();
    }
}
