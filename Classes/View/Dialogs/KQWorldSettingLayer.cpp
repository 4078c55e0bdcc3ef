/*
 * Runs the settings dialog by changing shared state first and drawing from it afterwards. Handlers
 * write to the settings record or the runtime, then UpdateIcon reads both back, so the ticks show
 * what was stored. The account part is drawn separately by updateOnUserDataChanged, on loading and
 * after each user data synchronisation. Buttons that lead elsewhere go through Leave and continue
 * only if it closed the dialog.
 */
#include "KQWorldSettingLayer.h"

#include <memory>
#include <utility>

#include "Classes/Base/KQGameVersion.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/WorldMap/KQConfirmLayer.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// May be null, so each user tests it before reaching for runtime data.
std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// Without a runtime, messages count as not blocked, and the receive tick is shown.
bool MessagesBlocked() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime && runtime->GetIsBlockSocialMsg();
}

void BlockMessages(bool block) {
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime()) {
        runtime->SetBlockSocialMsg(block);
    }
}

}  // namespace

KQWorldSettingLayer::KQWorldSettingLayer() {
    m_bRemoveOnDisappear = true;
    // The strings are the handler names looked up for the scene file's buttons. Close is
    // registered as a menu item, the others as controls, and each must stay with its kind.
    SetControlSelector("onMusic", &KQWorldSettingLayer::onMusic);
    SetControlSelector("onSound", &KQWorldSettingLayer::onSound);
    SetControlSelector("onNotice", &KQWorldSettingLayer::onNotice);
    SetControlSelector("onBlockKakaoMessage", &KQWorldSettingLayer::onBlockKakaoMessage);
    SetControlSelector("onRestore", &KQWorldSettingLayer::onRestore);
    SetControlSelector("onContact", &KQWorldSettingLayer::onContact);
    SetControlSelector("onLogout", &KQWorldSettingLayer::onLogout);
    SetControlSelector("onLogin", &KQWorldSettingLayer::onLogin);
    SetControlSelector("onUnregister", &KQWorldSettingLayer::onUnregister);
    SetMenuSelector("onClose", &KQWorldSettingLayer::onClose);
}

bool KQWorldSettingLayer::bindMember(engine::Object* target, const std::string& name,
                                     engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // The sound switches get the first look at a name, then the two labels, then the plain node
    // slots; the first match ends the search.
    if (m_kSwitches.BindMember(name, node)) {
        return true;
    }
    if (name == "m_pUserIdLabel" || name == "m_pVerLabel") {
        (name == "m_pUserIdLabel" ? m_pUserIdLabel : m_pVerLabel) =
            KQLabel::CreateMember(this, node, name);
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {
                              {"m_pNodeKakao", &m_pNodeKakao},
                              {"m_pNodeGuest", &m_pNodeGuest},
                              {"m_pNoticeTick", &m_pNoticeTick},
                              {"m_pBMTick", &m_pBMTick},
                              {"m_pNodeReceiveKakaoMsg", &m_pNodeReceiveKakaoMsg},
                          });
}

void KQWorldSettingLayer::AfterCreate() {
    // The version label, the message tick and the receive-messages node are left out of this
    // check, so a file without them loads and their pointers stay null.
    QOR_REQUIRE(
        m_kSwitches.HasIcons() && m_pUserIdLabel && m_pNodeKakao && m_pNodeGuest && m_pNoticeTick,
        "Miss control!");
    if (m_pVerLabel) {
        m_pVerLabel->setString(
            FormatStr("Ver: %s(%d)", KQPlatformUtil::GetPackageVersion().c_str(), KQ_GAME_VERSION));
    }
    setKeypadEnabled(true);
}

void KQWorldSettingLayer::OnLoad() {
    UpdateIcon();
    updateOnUserDataChanged();
}

// Only the account part depends on user data, so the switch ticks are left alone.
void KQWorldSettingLayer::OnUserDataSynchronized() {
    updateOnUserDataChanged();
}

// Call after a change of state, not before it. The message tick stands for receiving, hence the
// negation: blocked messages hide it. Without a settings record the notice tick is hidden.
void KQWorldSettingLayer::UpdateIcon() {
    m_kSwitches.UpdateIcon();
    const std::shared_ptr<KQSetting> setting = KQRuntimeSetting();
    m_pNoticeTick->setVisible(setting && setting->IsNotifyOn());
    KQSetVisible(m_pBMTick, !MessagesBlocked());
}

// Exactly one of the account and guest nodes is visible afterwards. A missing runtime, missing
// user data or a player without a social id all count as guest, and the id label is then not
// rewritten.
void KQWorldSettingLayer::updateOnUserDataChanged() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> player = runtime ? runtime->GetUserData() : nullptr;
    const bool account = player && player->HasSocialUserId();
    m_pNodeKakao->setVisible(account);
    m_pNodeGuest->setVisible(!account);
    if (account) {
        m_pUserIdLabel->setString(player->GetSocialUserId());
    }
    KQSetVisible(m_pNodeReceiveKakaoMsg, account);
}

void KQWorldSettingLayer::onMusic(engine::Node* sender) {
    m_kSwitches.OnMusic(*this, sender);
}

void KQWorldSettingLayer::onSound(engine::Node* sender) {
    m_kSwitches.OnSound(*this, sender);
}

void KQWorldSettingLayer::onNotice(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    QorLog("Setting notify");
    // The new value is saved and applied at once, as the dialog has no confirm step. Without a
    // settings record the press only redraws.
    if (const std::shared_ptr<KQSetting> setting = KQRuntimeSetting()) {
        setting->SetNotifyOn(!setting->IsNotifyOn());
        setting->Save();
        setting->Apply();
    }
    UpdateIcon();
}

// The two directions differ. Unblocking takes effect at once unless the social network itself
// blocks notices; then a hint is shown and the flag stays set. Blocking asks first and sets the
// flag only on yes.
void KQWorldSettingLayer::onBlockKakaoMessage(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    if (MessagesBlocked()) {
        const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
        const std::shared_ptr<KQSocialUser> user = social ? social->GetCurrentUser() : nullptr;
        // With no social manager or no current user there is no outside block to respect, so the
        // local one is lifted.
        if (user && user->BlockNotice()) {
            // Blocked in the network's own app: only there can it be undone.
            KQConfirmLayer::Show(kConfirmFile, STR("You have to change option in kakaotalk first!"),
                                 nullptr);
        } else {
            BlockMessages(false);
        }
    } else {
        // The answer may come after this dialog has been closed and dropped from the cache. The
        // counted reference held by the callback keeps it alive until then; a bare pointer could
        // dangle.
        const engine::Rc<KQWorldSettingLayer> keep(this);
        KQConfirmLayer::Show(
            kConfirmFile,
            STR("Kakaotalk message will be blocked, but you can find game message in message box."),
            [keep](bool yes) {
                if (yes) {
                    BlockMessages(true);
                }
                // Redraws after either answer, because the handler's own UpdateIcon below does not
                // wait for it.
                keep->UpdateIcon();
            });
    }
    UpdateIcon();
}

// False means the press was refused and nothing was closed, so a caller must not start its flow.
bool KQWorldSettingLayer::Leave(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return false;
    }
    // Closing is asked for before the caller's flow begins, so the flow does not start from under
    // an open settings dialog.
    KQDisappearAndPop(*this);
    return true;
}

void KQWorldSettingLayer::onRestore(engine::Node* sender) {
    Leave(sender);
}

// After Leave, neither this handler nor the ones below touch the dialog's members: it is closed by
// then and does not stay cached.
void KQWorldSettingLayer::onContact(engine::Node* sender) {
    if (!Leave(sender)) {
        return;
    }
    if (KQPlatformUtil::isUsingNewFeedBack()) {
        KQViewManagerImpl::GetInstance()->ShowContactUsLayer();
    } else if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
                   KQGameRuntimeImpl::GetExistingInstance()) {
        runtime->ContactUS("");
    }
}

void KQWorldSettingLayer::onLogout(engine::Node* sender) {
    if (Leave(sender)) {
        KQViewManagerImpl::GetInstance()->TryLogout();
    }
}

void KQWorldSettingLayer::onLogin(engine::Node* sender) {
    if (Leave(sender)) {
        KQViewManagerImpl::GetInstance()->LoginSocial();
    }
}

void KQWorldSettingLayer::onUnregister(engine::Node* sender) {
    if (Leave(sender)) {
        KQViewManagerImpl::GetInstance()->TryUnregister();
    }
}

void KQWorldSettingLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

// The back key has no button, so onClose passes a null sender on to the shared close.
void KQWorldSettingLayer::onBackKey() {
    onClose(nullptr);
}
