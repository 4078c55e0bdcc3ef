/*
 * Runs the weekend sale's dialog: a countdown, a purchase button and a share button. OnLoad fills
 * the labels and starts a tick each second, which rewrites the time left or, once the sale is
 * over, tries to close the dialog. Buttons pass the CanOperate gate first, while the tick closes
 * without it. Both ways of closing meet in CloseImplementation, which also stops the countdown.
 */
#include "KQWeekendSaleLayer.h"

#include <memory>

#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorEventManager.h"

namespace {

// This key names the countdown for both schedule and unschedule; if the two differed, closing
// would not stop the tick.
constexpr const char* kEndTimeSchedule = "KQWeekendSaleLayer::UpdateEndHintTime";
constexpr float kEndTimeInterval = 1.0f;

std::shared_ptr<KQWeekendSaleLogic> SaleLogic() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetWeekendSaleLogic() : nullptr;
}

}  // namespace

KQWeekendSaleLayer* KQWeekendSaleLayer::create() {
    return initialised(new KQWeekendSaleLayer);
}

KQWeekendSaleLayer::KQWeekendSaleLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQWeekendSaleLayer::onClose);
    SetControlSelector("onPurchase", &KQWeekendSaleLayer::onPurchase);
    SetControlSelector("onShare", &KQWeekendSaleLayer::onShare);
}

bool KQWeekendSaleLayer::bindMember(engine::Object* target, const std::string& name,
                                    engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pEndTimeHint") {
        m_pEndTimeHint = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pFirstPurchaseReward") {
        m_pFirstPurchaseReward = KQLabel::CreateMember(this, node, name);
    } else {
        return false;
    }
    return true;
}

void KQWeekendSaleLayer::OnLoad() {
    if (m_pFirstPurchaseReward) {
        const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
        const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
        // Without a runtime or player data the hint is hidden, since it is unknown whether the
        // player has paid.
        m_pFirstPurchaseReward->setVisible(user && !user->isPaid());
    }
    if (m_pEndTimeHint) {
        // The first update runs at once; otherwise the label would keep the scene file's text
        // until the first tick a second later.
        UpdateEndHintTime();
        schedule(
            kEndTimeSchedule, [this](float) { UpdateEndHintTime(); }, kEndTimeInterval);
    }
    const std::shared_ptr<KQWeekendSaleLogic> sale = SaleLogic();
    // The showing is tracked only while the sale is in effect, not when the dialog loads after its
    // end.
    if (sale && sale->IsWeekendSaleEffective()) {
        KQTrackingEvent shown(kTrackingId);
        QorEventManager::GetInstance()->DispatchEvent(shown);
    }
}

void KQWeekendSaleLayer::UpdateEndHintTime() {
    const std::shared_ptr<KQWeekendSaleLogic> sale = SaleLogic();
    // A missing sale logic gives -1 and is treated like an ended sale. 0 seconds is still
    // displayed; only a negative value closes the dialog.
    const int32_t seconds = sale ? sale->GetCoolDownTime() : -1;
    if (seconds < 0) {
        CloseImplementation();
        return;
    }
    if (m_pEndTimeHint) {
        m_pEndTimeHint->setString(SecondsToHhmmssString(seconds));
    }
}

bool KQWeekendSaleLayer::CloseImplementation() {
    // The pop acts on the top dialog, so without this test it would remove another one lying
    // above. Returning early also leaves the countdown running, which is what lets the next tick
    // try again.
    if (!IsTopDialog()) {
        return false;
    }
    PlayAnimation(kDisappear);
    CurrentScene()->popDialog();
    unschedule(kEndTimeSchedule);
    return true;
}

void KQWeekendSaleLayer::onClose(engine::Node* sender) {
    OnButtonClick(sender);
    if (CanOperate(true)) {
        CloseImplementation();
    }
}

// Takes the close path, gate included, so automatic play neither buys nor posts.
void KQWeekendSaleLayer::AutoTest() {
    onClose(nullptr);
}

void KQWeekendSaleLayer::onPurchase(engine::Node* sender) {
    OnButtonClick(sender);
    if (!CanOperate(true)) {
        return;
    }
    if (const std::shared_ptr<KQWeekendSaleLogic> sale = SaleLogic()) {
        sale->Purchase();
    }
    // The dialog closes as soon as the purchase has been started, without waiting for its result.
    CloseImplementation();
}

void KQWeekendSaleLayer::onShare(engine::Node* sender) {
    OnButtonClick(sender);
    if (!CanOperate(true)) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQSocialManager> social = runtime ? runtime->GetSocialManager() : nullptr;
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    // A null runtime leaves social null as well, so past this test the runtime can be used
    // unchecked. Starting the login does not post anything afterwards; the player has to press
    // share again.
    if (!social || social->GetLoginState() != KQSocialManager::kLoginStateLoggedIn) {
        view->LoginSocialByType(KQSocialManager::kTypeFacebook);
        return;
    }
    // The overlay goes up before the post starts, so that the callback lowers it afterwards even
    // if it is called at once. The dialog itself stays open.
    view->TransactionRaiseOn();
    // The overlay comes down whatever the post's result, also when the dialog is gone.
    social->PostGameMessage(STR("Weekend Sale"),
                            STR("Weekend party is going on in Glimmerwood! Come and Join us!"),
                            runtime->GetConfigText("FB_WEEKEND_SALE_SHARE_ICON_URL"),
                            [](bool) { KQViewManagerImpl::GetInstance()->TransactionRaiseOff(); });
}
