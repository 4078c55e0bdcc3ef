/*
 * Wires the prompt's two buttons to handlers of the same shape: KQPress decides whether the press
 * counts, the prompt closes, and each button tracks a number of its own. OK starts the social
 * login between the close and the tracking.
 */
#include "Classes/View/Dialogs/KQAskFriendLayer.h"

#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kTrackOk = 10031;
constexpr int kTrackCancel = 10032;

}  // namespace

KQAskFriendLayer::KQAskFriendLayer() {
    m_bRemoveOnDisappear = true;
    SetControlSelector("onOK", &KQAskFriendLayer::onOK);
    SetControlSelector("onCancel", &KQAskFriendLayer::onCancel);
}

KQAskFriendLayer* KQAskFriendLayer::Show(engine::Node* parent) {
    GameBaseScene* scene = CurrentScene();
    if (!scene) {
        QorLog(2, "%s:%d, %s", "KQAskFriendLayer::Show", __LINE__, "no scene to show it on");
        return nullptr;
    }
    // The cast also gives null when the loaded dialog is of another class; unlike a missing scene,
    // that case is not logged.
    return dynamic_cast<KQAskFriendLayer*>(scene->pushDialog(kFileName, parent));
}

void KQAskFriendLayer::onOK(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    KQDisappearAndPop(*this);
    // The login itself refuses while the network is not logged out.
    KQViewManagerImpl::GetInstance()->LoginSocial();
    KQTrack(kTrackOk);
}

void KQAskFriendLayer::onCancel(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    KQDisappearAndPop(*this);
    KQTrack(kTrackCancel);
}
