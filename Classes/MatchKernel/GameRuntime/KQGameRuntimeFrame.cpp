/*
 * Drives the runtime from outside: the frame tick, the launch and background notices of the
 * application, and the ad requests that depend on what is on screen. The tick has a part that
 * needs a bound user and a part that runs from the first frame on, so login and loading scenes
 * still get their messages handled. Going to the background and coming back are a pair: local
 * notifications registered by the first are cleared by the second. Slot ads pass through one gate,
 * which refuses them while the presentation holds a level.
 */
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Core/KQAutoTest.h"
#include "Classes/MatchKernel/Runtime/Core/KQScheduleManager.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdSlots.h"
#include "Classes/MatchKernel/Runtime/Session/KQInviteFriendLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLocalNotificationLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/Social/KQSocialManager.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

void KQGameRuntimeImpl::Update(float seconds) {
    if (m_bUserInited) {
        m_pCrystalStoreLogic->Update(seconds);
        // The local pointer keeps the presentation alive through its own update. The progress
        // record is updated after it, so what the presentation changed is already there in the
        // same frame.
        if (const std::shared_ptr<KQAnimation> animation = GetAnimation()) {
            animation->Update(seconds);
        }
        m_pUserData->Update(seconds);
        KQPushNotificationManager::getInstance()->execute();
    }
    // Runs after the user's part: a message that binds or unbinds the user changes which part runs
    // from the next frame on.
    QorSDKUtil::getInstance()->HandleMessages();
    if (m_pCurrentScene && m_pCurrentScene->isGameScene()) {
        m_pCurrentScene->updateWaitingLayer(seconds);
    }
    m_pScheduleManager->Update();
    m_pInviteFriendLogic->Update();
    // Only a run the launch options set to automatic play tests plays itself.
    if (m_pAutoTest->GetMode() != KQAutoTest::kModeOff) {
        m_pAutoTest->Update(seconds);
    }
}

void KQGameRuntimeImpl::DidFinishLaunching() {
    // This starts a request and does not wait for it, so the event checks below may run before the
    // server's time is known.
    CheckServerTime();
    QorLog("KQGameRuntime::DidFinishLaunching CheckServerTime!");
    m_pWeekEventLogic->CheckNewEvent();
    m_pBalloonEventLogic->CheckNewEvent();
    QorLog("KQGameRuntime::DidFinishLaunching CheckNewEvent!");
    CheckAdjustTablesFromServer();
    CheckGroupKeys();
    QorSDKUtil::getInstance()->TrackEventLaunch();
}

void KQGameRuntimeImpl::DidEnterBackground() {
    QorLog("Game Did enter Background");
    if (KQVersionConfig::Config().m_bPushNotificationEnabled) {
        KQRecordPnInformationManager::getInstance()->setPnValueWhenExitGame();
    }
    m_pLocalNotificationLogic->RegisterLocalNotifications();
}

void KQGameRuntimeImpl::WillEnterForeground() {
    BISessionStart();
    if (m_pSocialManager) {
        m_pSocialManager->CheckNewRequests();
    }
    QorLog("Game will enter foreground");
    // Cleared before the slot is asked for, so the ad logic decides on this return without the
    // marks of earlier showings.
    m_pAdLogic->ClearShown();
    ShowAdAtSlot(KQAD_SLOT_GAME_BACKTOFOREGROUND, 0);
    m_pLocalNotificationLogic->ClearLocalNotifications();
    if (m_pViewManager) {
        m_pViewManager->OnGameActived();
    }
    QorSDKUtil::getInstance()->TrackEventLaunch();
    if (m_pViewManager) {
        m_pViewManager->ShowLikeUsOnFacebookReward();
    }
    // Passing false marks this load as not started by the sync state machine.
    LoadUserData(false);
}

bool KQGameRuntimeImpl::IsLevelShownRefusingAds() const {
    const std::shared_ptr<KQAnimation> animation = GetAnimation();
    // Asks the presentation, not the running level's pointer, which stays set after a level has
    // ended. The call also logs, so use it just where an ad would be refused.
    if (animation && animation->GetLevelRuntime()) {
        QorLog("User is not on worldmap layer");
        return true;
    }
    return false;
}

bool KQGameRuntimeImpl::ShowAdAtSlot(int32_t slot, int32_t placement) {
    // The order matters: while a level is shown the ad logic is not consulted at all and the
    // answer is false.
    return !IsLevelShownRefusingAds() && m_pAdLogic->ShowAdAtSlot(slot, placement);
}

void KQGameRuntimeImpl::ShowAdOnLogin() {
    // The paying user's branch goes straight to the ad logic and so skips the check for a shown
    // level.
    if (m_pAdLogic->IsThisUserPaidUser()) {
        m_pAdLogic->ShowCrossPromotion(0);
    } else {
        ShowAdAtSlot(KQAD_SLOT_GAME_LOGIN, 0);
    }
}

void KQGameRuntimeImpl::ClearAdShowTimeCount() {
    m_pAdLogic->ClearAdShowTimeCount();
}
