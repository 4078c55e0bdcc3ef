/*
 * Passes a login push on to the progress record, whose UpdatePnLoginReward does the work; the
 * push's data is ignored. Without a runtime or a record it logs a line and changes nothing.
 */
#include "KQPushNotificationLogin.h"

#include <memory>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

KQPushNotificationLogin::KQPushNotificationLogin(const std::string& /*data*/) {}

void KQPushNotificationLogin::takeEffect() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> userData = runtime ? runtime->GetUserData() : nullptr;
    if (!userData) {
        QorLog(2, "KQPushNotificationLogin::takeEffect, no progress record");
        return;
    }
    userData->UpdatePnLoginReward();
}
