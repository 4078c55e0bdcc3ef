#include "QorResetForTests.h"

#include "GameOptions.h"
#include "QorBIAnalytics.h"
#include "QorEventManager.h"
#include "QorLog.h"
#include "QorSDKUtil.h"
#include "engine/EngineReset.h"

void QorResetForTests() {
    // The facade first: the functions its message queue still holds may own event
    // connections.
    QorSDKUtil::ResetForTests();
    QorEventManager::ResetForTests();
    QorBIAnalytics::ResetForTests();
    GameOptions::GetInstance().Clear();
    QorRedirectLog(nullptr);
    engine::purgeSharedForTests();
}
