/*
 * Binds the count label, insists in AfterCreate that it exists, and closes the notice either for a
 * pressed button or through Close without one.
 */
#include "Classes/View/Dialogs/KQInvitedAllFriendsLayer.h"

#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQInvitedAllFriendsLayer::KQInvitedAllFriendsLayer() {
    SetMenuSelector("onClose", &KQInvitedAllFriendsLayer::onClose);
    SetControlSelector("onOK", &KQInvitedAllFriendsLayer::onOK);
}

bool KQInvitedAllFriendsLayer::bindMember(engine::Object* target, const std::string& name,
                                          engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    // Only the dialog's own count label is taken; any other name or target is refused with false
    // after the base class has seen it.
    if (target != this || name != "m_pInviteCountLabel") {
        return false;
    }
    m_pInviteCountLabel = KQLabel::CreateMember(this, node, name);
    return true;
}

void KQInvitedAllFriendsLayer::AfterCreate() {
    QOR_REQUIRE(m_pInviteCountLabel != nullptr, "Miss control!");
    setKeypadEnabled(true);
}

void KQInvitedAllFriendsLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQInvitedAllFriendsLayer::onOK(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

// Takes no sender, for callers that close the notice without a button press.
void KQInvitedAllFriendsLayer::Close() {
    KQPopTopDialog(*this);
}
