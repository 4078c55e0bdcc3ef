/*
 * Binds the buttons and the two bonus nodes, which updateUiWhenSettingBonusReceived shows one at a
 * time. Both handlers stop when their press check fails, so a refused press is neither tracked nor
 * acted on. The weekend sale flag set by the opener waits until a close succeeds.
 */
#include "KQPlayWithFriendsLayer.h"

#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"

KQPlayWithFriendsLayer::KQPlayWithFriendsLayer() {
    SetControlSelector("onConnect", &KQPlayWithFriendsLayer::onConnect);
    SetControlSelector("onClose", &KQPlayWithFriendsLayer::onClose);
    SetMenuSelector("onClose", &KQPlayWithFriendsLayer::onClose);
}

bool KQPlayWithFriendsLayer::bindMember(engine::Object* target, const std::string& name,
                                        engine::Node* node) {
    // The base sees each binding first, but its answer is dropped: the result tells only whether
    // this class took the name.
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pBonusNotReceived") {
        m_pBonusNotReceived = node;
        return true;
    }
    if (name == "m_pBonusReceived") {
        m_pBonusReceived = node;
        return true;
    }
    return false;
}

void KQPlayWithFriendsLayer::updateUiWhenSettingBonusReceived(bool received) {
    KQSetVisible(m_pBonusNotReceived, !received);
    KQSetVisible(m_pBonusReceived, received);
}

void KQPlayWithFriendsLayer::onConnect(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    KQViewManagerImpl::GetInstance()->LoginSocialByType(kFacebook);
    KQTrack(kTrackConnect);
}

void KQPlayWithFriendsLayer::onClose(engine::Node* sender) {
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    KQTrack(kTrackClose);
    if (m_bWeekendSaleAfterClose) {
        // Cleared before the call, so a second close offers nothing.
        m_bWeekendSaleAfterClose = false;
        KQViewManagerImpl::GetInstance()->TryShowWeekendSaleLayer();
    }
}
