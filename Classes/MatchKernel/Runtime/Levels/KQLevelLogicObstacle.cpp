// Unlocking obstacle levels: with crystals, or once friends have helped.

#include <string>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

// All checks come before the first change, so a false return leaves crystals and progress as they
// were. At a price of 50, a player with 49 crystals is refused and one with 50 can pay.
bool KQLevelLogic::UnlockObstacleLevelByConsumingCrystals(int32_t levelId) {
    const int32_t price = RequiredObstacleEntry(levelId).m_iUnlockPrice;
    // Clearing moves the player on from the current level, so only that level may be paid for.
    if (!m_pUserData->IsCurrentLevel(levelId)) {
        QorLog(2, "%s:%d, level %d is not the current level %d",
               "UnlockObstacleLevelByConsumingCrystals", __LINE__, levelId,
               m_pUserData->GetCurrentLevel());
        return false;
    }
    if (m_pUserData->GetCrystalCount() < price) {
        return false;
    }
    m_pUserData->DecreaseCrystal(price);
    // The crystals are already taken here, so a missing server log costs the log entry but does
    // not stop the unlock.
    if (std::shared_ptr<KQServerLog> serverLog = KQServerLog::GetInstance()) {
        serverLog->LogUnlockObstacle(levelId, price);
    } else {
        QorLog(1, "%s:%d, no server log: the unlock of level %d is not recorded",
               "UnlockObstacleLevelByConsumingCrystals", __LINE__, levelId);
    }
    ClearObstacleAndUpload();
    // The counts are read after the payment: 80 crystals and a price of 50 report 30.
    KQPlatformUtil::FlurryLogEvent("unlock_obstacle",
                                   {{"crystal", std::to_string(m_pUserData->GetCrystalCount())},
                                    {"fruit", std::to_string(m_pUserData->GetFruitCount())},
                                    {"max_life", std::to_string(m_pUserData->GetMaxLifeCount())},
                                    {"life", std::to_string(m_pUserData->GetCurrentLifeCount())},
                                    {"level", std::to_string(levelId)}});
    return true;
}

void KQLevelLogic::UnlockObstacleLevelByAskingHelper(int32_t levelId) {
    // Called for its fatal type check; the row itself is not needed, as no price is paid.
    RequiredObstacleEntry(levelId);
    ClearObstacleAndUpload();
}

const LEVEL_WORLD_TABLE_ENTRY& KQLevelLogic::RequiredObstacleEntry(int32_t levelId) const {
    // An id without a world row already aborts in this call, before the type is looked at.
    const LEVEL_WORLD_TABLE_ENTRY& entry = RequiredWorldEntry(levelId);
    if (entry.m_iLevelType != KQLEVEL_TYPE_OBSTACLE) {
        QOR_CONTEXT().print_current_val(entry.m_iLevelType, "pEntry->m_iLevelType");
        AbortWithError("Should be Obstacle type level!");
    }
    return entry;
}

void KQLevelLogic::ClearObstacleAndUpload() {
    // Clears before sending, so that the upload carries the new progress. Without a runtime the
    // cleared obstacle stays cleared locally and the upload is skipped with a log line.
    m_pUserData->ClearCurrentObstacleLevel();
    if (std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->SendUserRecordToServer(false);
    } else {
        QorLog(1, "%s:%d, %s", "ClearObstacleAndUpload", __LINE__,
               "no game runtime: the progress record is not uploaded");
    }
}
