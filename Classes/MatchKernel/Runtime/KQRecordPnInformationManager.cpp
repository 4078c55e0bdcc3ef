/*
 * Takes the current level from the runtime's progress record and passes it to the SDK facade
 * within the caller's own call, with nothing queued or kept here.
 */
#include "KQRecordPnInformationManager.h"

#include "Classes/MatchKernel/Runtime/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

KQRecordPnInformationManager* KQRecordPnInformationManager::getInstance() {
    static KQRecordPnInformationManager instance;
    return &instance;
}

void KQRecordPnInformationManager::setPnUserValueCurrentLevel(bool flag) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    // A missing runtime also ends as a null record, so one check covers both cases. The local
    // shared pointers keep runtime and record alive until the SDK call returns.
    const std::shared_ptr<KQUserData> userData = runtime ? runtime->GetUserData() : nullptr;
    if (!userData) {
        QorLog(2, "%s, no progress record to take the current level from",
               "setPnUserValueCurrentLevel");
        return;
    }
    PnValue value{};
    value.iValue = userData->GetCurrentLevel();
    QorSDKUtil::getInstance()->SetPnUserValue(userData->GetSocialUserId(),
                                              PN_USER_FIELD_CURRENT_LEVEL, value, flag);
}
