/*
 * Signs the player in, either by itself on load or through the buttons. bindMember collects the
 * nodes, AfterCreate checks the two required ones and fills the labels, and OnLoad then decides
 * between repeating a login and showing the buttons. The login buttons pass through Press, and
 * their requests end in the view manager, which gets a social type or a guest login. Music and
 * sound are handed on to the switches member.
 */
#include "KQLoginSceneLayer.h"

#include <memory>
#include <utility>

#include "Classes/Base/KQGameVersion.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/app/Director.h"
#include "engine/text/SystemFontLabel.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr float kBetaFontSize = 20;
constexpr engine::Point kBetaPosition{160, 300};

}  // namespace

KQLoginSceneLayer* KQLoginSceneLayer::create() {
    return initialised(new KQLoginSceneLayer);
}

// onClose gets no selector here; within this class it is reached from the back key.
KQLoginSceneLayer::KQLoginSceneLayer() {
    SetControlSelector("onLogin", &KQLoginSceneLayer::onLogin);
    SetControlSelector("onLoginFacebook", &KQLoginSceneLayer::onLoginFacebook);
    SetControlSelector("onLoginFacebook2", &KQLoginSceneLayer::onLoginFacebook2);
    SetControlSelector("onLoginGoogle", &KQLoginSceneLayer::onLoginGoogle);
    SetControlSelector("onLoginKakao", &KQLoginSceneLayer::onLoginKakao);
    SetControlSelector("onLoginSinaWeibo", &KQLoginSceneLayer::onLoginSinaWeibo);
    SetControlSelector("onGuestLogin", &KQLoginSceneLayer::onGuestLogin);
    SetControlSelector("onMusic", &KQLoginSceneLayer::onMusic);
    SetControlSelector("onSound", &KQLoginSceneLayer::onSound);
}

bool KQLoginSceneLayer::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // The switches are offered each name first; what they do not claim goes on to the label and
    // the table below.
    if (m_kSwitches.BindMember(name, node)) {
        return true;
    }
    // The label is made from the loaded node rather than being that node, so it cannot go in the
    // table of plain nodes.
    if (name == "m_pVerLabel") {
        m_pVerLabel = KQLabel::CreateMember(this, node, name);
        return true;
    }
    const std::pair<const char*, engine::Node**> slots[] = {
        {"m_pLoginNode", &m_pLoginNode},
        {"m_pLoadingTips", &m_pLoadingTips},
        {"m_pGuestNode", &m_pGuestNode},
        {"m_pNaverAllAges", &m_pNaverAllAges},
        {"m_pFacebook", &m_pFacebook},
        {"m_pFacebookForAmazon", &m_pFacebookForAmazon},
        {"m_pF8LoginHint", &m_pF8LoginHint},
        {"m_pF8LoginHintForAmazon", &m_pF8LoginHintForAmazon},
        {"m_pGooglePlus", &m_pGooglePlus},
        {"m_pAppStoreLogin", &m_pAppStoreLogin},
        {"m_pGooglePlayLogin", &m_pGooglePlayLogin},
    };
    for (const auto& [member, slot] : slots) {
        if (name == member) {
            *slot = node;
            return true;
        }
    }
    // A name that nothing claimed is logged and refused, so a new member in the layout needs an
    // entry above.
    QorLog(2, "KQLoginSceneLayer: unknown member %s", name.c_str());
    return false;
}

void KQLoginSceneLayer::AfterCreate() {
    setKeypadEnabled(true);
    // OnLoad uses the login node without a test, so its absence must be caught here. The other
    // nodes are not checked.
    QOR_REQUIRE(m_pLoginNode != nullptr && m_pGuestNode != nullptr, "Miss control");
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    // The runtime is tested because it supplies the label's text.
    if (runtime && GameOptions::GetInstance().IsBeta()) {
        engine::SystemFontLabel* beta = engine::SystemFontLabel::create(
            runtime->GetGameVersionString(), "Courier", kBetaFontSize, {0, 0},
            engine::SystemFontLabel::HAlign::Left);
        beta->setColor({255, 0, 0});
        beta->setPosition(kBetaPosition);
        addChild(beta);
    }
    // Package version 1.2 with game version 34 would read "Ver: 1.2(34)".
    if (m_pVerLabel) {
        m_pVerLabel->setString(
            FormatStr("Ver: %s(%d)", KQPlatformUtil::GetPackageVersion().c_str(), KQ_GAME_VERSION));
    }
}

void KQLoginSceneLayer::OnLoad() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQSocialManager> manager =
        runtime ? runtime->GetSocialManager() : nullptr;
    const std::shared_ptr<KQSetting> setting = KQRuntimeSetting();
    const bool session = manager && manager->HasSession();
    if (session || (setting && setting->IsLogined())) {
        // A remembered type wins, and 0 counts as none. Remembered 5 gives 5 whatever the
        // manager's type; remembered 0 with a manager of type 8 gives 8. Without a manager the
        // value goes unused, as the test below needs one.
        const int remembered = setting ? setting->GetSocialLoginType() : 0;
        const int type = remembered != 0 || !manager ? remembered : manager->GetType();
        if (manager && manager->CanSwitchSocialManager(static_cast<KQSocialManager::TYPE>(type))) {
            KQViewManagerImpl::GetInstance()->LoginSocialByType(type);
        }
    } else {
        m_pLoginNode->setVisible(true);
    }
    // Done after either branch, so the buttons fit the platform even when a login has just been
    // started.
    UpdateLoginNodes(KQPlatformUtil::GetIapPlatform());
    UpdateIcon();
}

// One of two Facebook buttons is chosen by platform, and Google+ is kept off Amazon. A hint is set
// only if its own button exists, and the other platform's hint is not touched. On "Amazon" with
// two profiles, the Amazon button is shown and its hint hidden.
void KQLoginSceneLayer::UpdateLoginNodes(const std::string& iapPlatform) {
    const bool oneProfile = KQDBHandler::GetInstance()->GetUserData() == 1;
    const bool amazon = iapPlatform == kAmazon;
    KQSetVisible(m_pFacebookForAmazon, amazon);
    KQSetVisible(m_pFacebook, !amazon);
    KQSetVisible(m_pGooglePlus, !amazon);
    if (amazon && m_pFacebookForAmazon) {
        KQSetVisible(m_pF8LoginHintForAmazon, oneProfile);
    }
    if (!amazon && m_pFacebook) {
        KQSetVisible(m_pF8LoginHint, oneProfile);
    }
}

void KQLoginSceneLayer::UpdateIcon() {
    m_kSwitches.UpdateIcon();
}

// The gate comes before the click, so a refused press gets no button feedback, and the caller must
// then do nothing further.
bool KQLoginSceneLayer::Press(engine::Node* sender) {
    if (!CanOperate(true)) {
        return false;
    }
    OnButtonClick(sender);
    return true;
}

void KQLoginSceneLayer::LoginWith(engine::Node* sender, int type) {
    if (Press(sender)) {
        KQViewManagerImpl::GetInstance()->LoginSocialByType(type);
    }
}

void KQLoginSceneLayer::onLogin(engine::Node* sender) {
    LoginWith(sender, kFacebook);
}

// Spelled out instead of calling LoginWith, which does not report whether the press was accepted;
// the tracking event may go out only if it was.
void KQLoginSceneLayer::onLoginFacebook(engine::Node* sender) {
    if (Press(sender)) {
        KQViewManagerImpl::GetInstance()->LoginSocialByType(kFacebook);
        QorEventManager::GetInstance()->DispatchEvent(KQTrackingEvent(kTrackFacebook));
    }
}

void KQLoginSceneLayer::onLoginFacebook2(engine::Node* sender) {
    LoginWith(sender, kFacebook);
}

void KQLoginSceneLayer::onLoginGoogle(engine::Node* sender) {
    if (Press(sender)) {
        KQViewManagerImpl::GetInstance()->LoginSocialByType(kGooglePlus);
        QorEventManager::GetInstance()->DispatchEvent(KQTrackingEvent(kTrackGoogle));
    }
}

void KQLoginSceneLayer::onLoginKakao(engine::Node* sender) {
    LoginWith(sender, kKakao);
}

void KQLoginSceneLayer::onLoginSinaWeibo(engine::Node* sender) {
    LoginWith(sender, kSinaWeibo);
}

void KQLoginSceneLayer::onGuestLogin(engine::Node* sender) {
    if (Press(sender)) {
        KQViewManagerImpl::GetInstance()->GuestLogin();
    }
}

void KQLoginSceneLayer::onMusic(engine::Node* sender) {
    m_kSwitches.OnMusic(*this, sender);
}

void KQLoginSceneLayer::onSound(engine::Node* sender) {
    m_kSwitches.OnSound(*this, sender);
}

// The gate keeps the back key from ending the application while the dialog may not act. Press is
// not used, so there is no click.
void KQLoginSceneLayer::onClose(engine::Node*) {
    if (CanOperate(true)) {
        engine::Director::shared().end();
    }
}

void KQLoginSceneLayer::onBackKey() {
    onClose(nullptr);
}
