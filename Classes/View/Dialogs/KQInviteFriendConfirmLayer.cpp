/*
 * Show looks up the friend, loads the question, gives it the asking dialog, row and id, and pushes
 * it. Sending copies these into the network handler with weak references to both dialogs, so the
 * handler can run whichever of them still exists. Cancel closes the question without asking the
 * network anything.
 */
#include "Classes/View/Dialogs/KQInviteFriendConfirmLayer.h"

#include <memory>
#include <vector>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQInviteFriendLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

KQInviteFriendConfirmLayer::KQInviteFriendConfirmLayer() {
    m_bRemoveOnDisappear = true;
    SetControlSelector("onSend", &KQInviteFriendConfirmLayer::onSend);
    SetControlSelector("onCancel", &KQInviteFriendConfirmLayer::onCancel);
}

KQInviteFriendConfirmLayer* KQInviteFriendConfirmLayer::Show(KQInviteFriendLayer* owner,
                                                             int32_t row,
                                                             const std::string& friendId,
                                                             engine::Node* parent) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    // The friend is looked up before anything is loaded, because the question needs a name to
    // show; without a social manager the result is the same as for an unknown friend.
    const std::shared_ptr<KQSocialUser> user = social ? social->FindFriendById(friendId) : nullptr;
    if (!user) {
        QorLog(2, "KQInviteFriendConfirmLayer::Show: the friend \"%s\" is not listed",
               friendId.c_str());
        return nullptr;
    }
    GameBaseScene* scene = CurrentScene();
    if (!scene) {
        QorLog(2, "KQInviteFriendConfirmLayer::Show: no scene to show %s on", kFileName);
        return nullptr;
    }
    auto* dialog =
        dynamic_cast<KQInviteFriendConfirmLayer*>(scene->loadFromFile(kFileName, parent));
    QOR_REQUIRE(dialog != nullptr, "KQInviteFriendConfirm.ccbi holds no invitation question");
    // Held weakly, so this question neither keeps the invite dialog alive nor is left with a
    // dangling pointer.
    dialog->m_kOwner = KQWeakRef(owner);
    dialog->m_iRow = row;
    dialog->m_strFriendId = friendId;
    // For a user named Anna the untranslated text reads "Do you want to invite Anna now?". The
    // label may be used unchecked because AfterCreate has required it.
    dialog->m_pNameLabel->setString(
        FillPlaceholders(STR("Do you want to invite %s now?"), {user->GetUserName()}));
    scene->pushDialog(dialog);
    return dialog;
}

// Both buttons are registered as control selectors, so any menu name gets an empty handler.
engine::MenuHandler KQInviteFriendConfirmLayer::resolveMenuHandler(engine::Object*,
                                                                   const std::string&) {
    return {};
}

bool KQInviteFriendConfirmLayer::bindMember(engine::Object* target, const std::string& name,
                                            engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this || name != "m_pNameLabel") {
        return false;
    }
    m_pNameLabel = KQLabel::CreateMember(this, node, name);
    return true;
}

void KQInviteFriendConfirmLayer::AfterCreate() {
    QOR_REQUIRE(m_pNameLabel != nullptr, "Miss control!");
    setKeypadEnabled(true);
}

void KQInviteFriendConfirmLayer::onSend(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        QorLog(2, "KQInviteFriendConfirmLayer::onSend: no social manager");
        return;
    }
    // Raised only once a manager is there to answer, since the release happens in the handler
    // passed below.
    KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
    // Row and id are captured by value: the handler needs them to record the invitation even when
    // this dialog, and its members with it, is gone.
    social->InviteOneFriend(m_strFriendId, [self = KQWeakRef(this), owner = m_kOwner, row = m_iRow,
                                            id = m_strFriendId](bool ok) {
        // Released first and whatever the result, so a failed invitation does not leave the
        // overlay up.
        KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
        // A failure records nothing and leaves the row unmarked, yet the question still closes
        // below.
        if (ok) {
            KQViewManagerImpl::GetInstance()->OnInviteFriends({id});
            if (KQInviteFriendLayer* list = owner.get()) {
                list->OnSentInvite(row);
            }
        }
        KQInviteFriendConfirmLayer* dialog = self.get();
        GameBaseScene* scene = CurrentScene();
        // popDialog is not told which dialog to remove, so the question must be on top; otherwise
        // the pop would hit whatever was opened over it.
        if (dialog && scene && dialog->IsTopDialog()) {
            dialog->PlayAnimation(kDisappear);
            scene->popDialog();
        }
    });
}

void KQInviteFriendConfirmLayer::onCancel(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}
