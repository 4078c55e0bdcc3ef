/*
 * Advances the runtime by one frame: the user's objects first, then SDK messages, the waiting
 * layer, schedules and invitations.
 */
#include "Classes/MatchKernel/Runtime/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/KQInviteFriendLogic.h"
#include "Classes/MatchKernel/Runtime/KQScheduleManager.h"
#include "Classes/MatchKernel/Runtime/KQUserData.h"
#include "Classes/View/Framework/GameScene.h"
#include "Classes/View/Level/KQAnimation.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

void KQGameRuntimeImpl::Update(float seconds) {
    // The store, animation and user data advance only once a user is set up; the rest of the frame
    // runs without one.
    if (m_bUserInited) {
        m_pCrystalStoreLogic->Update(seconds);
        if (const std::shared_ptr<KQAnimation> animation = GetAnimation()) {
            animation->Update(seconds);
        }
        m_pUserData->Update(seconds);
    }
    QorSDKUtil::getInstance()->HandleMessages();
    // The cast gives null for no scene or another kind of scene, which skips the waiting layer.
    if (auto* gameScene = dynamic_cast<GameScene*>(m_pCurrentScene)) {
        gameScene->updateWaitingLayer(seconds);
    }
    m_pScheduleManager->Update();
    m_pInviteFriendLogic->Update();
}
