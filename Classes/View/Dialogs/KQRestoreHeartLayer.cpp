/*
 * Runs the dialog that sells hearts and a higher heart limit. Loading fills in the prices and
 * picks one of two layouts from the player's heart limit, and a later synchronisation of the user
 * data picks the layout again. Both purchases go through Buy, which either closes the dialog or
 * opens the crystal store over it. The handlers test CanOperate or the closing gate before they
 * act, and send their tracking event last, so a press turned down early is not tracked.
 */
#include "KQRestoreHeartLayer.h"

#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"

namespace {

constexpr const char* kLife = "life";
constexpr const char* kLifeLimit = "life_limit";

std::shared_ptr<KQUserData> UserData() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetUserData() : nullptr;
}

void Track(int trackingId) {
    KQTrackingEvent event(trackingId);
    QorEventManager::GetInstance()->DispatchEvent(event);
}

// Tells the pricing script how an offer to a player without lives ended: Buy reports true after a
// purchase, onClose reports false when he leaves with none. Without a pricing helper nothing is
// logged.
void LogHeartPurchase(bool bought) {
    if (const std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::GetInstance()) {
        pricing->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_HEART, bought);
    }
}

}  // namespace

KQRestoreHeartLayer* KQRestoreHeartLayer::create() {
    return initialised(new KQRestoreHeartLayer);
}

KQRestoreHeartLayer::KQRestoreHeartLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQRestoreHeartLayer::onClose);
    SetControlSelector("onRefillHeart", &KQRestoreHeartLayer::onRefillHeart);
    SetControlSelector("onUpgradeMax", &KQRestoreHeartLayer::onUpgradeMax);
    SetControlSelector("onAskFriend", &KQRestoreHeartLayer::onAskFriend);
}

// The base class sees every binding first, but its answer is ignored: the result is true only for
// the five names handled here, and only when this dialog is the target. The labels are made from
// the loaded node by KQLabel::CreateMember, while the two layout nodes are kept as they are.
bool KQRestoreHeartLayer::bindMember(engine::Object* target, const std::string& name,
                                     engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pMoneyLabel") {
        m_pMoneyLabel = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pMoneyLabel2") {
        m_pMoneyLabel2 = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pMoneyLabelLifeLimit") {
        m_pMoneyLabelLifeLimit = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pNodeFull") {
        m_pNodeFull = node;
    } else if (name == "m_pNodeSimple") {
        m_pNodeSimple = node;
    } else {
        return false;
    }
    return true;
}

void KQRestoreHeartLayer::AfterCreate() {
    for (const engine::Node* member :
         {static_cast<engine::Node*>(m_pMoneyLabel), static_cast<engine::Node*>(m_pMoneyLabel2),
          static_cast<engine::Node*>(m_pMoneyLabelLifeLimit), m_pNodeFull, m_pNodeSimple}) {
        // OnLoad and updateOnUserDataChanged use these members without a null check, so they
        // depend on this requirement.
        QOR_REQUIRE(member != nullptr, "Missing Control!");
    }
    setKeypadEnabled(true);
}

void KQRestoreHeartLayer::OnLoad() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQMerchandiseTable> table =
        runtime ? runtime->GetMerchandiseTable() : nullptr;
    const MERCHANDISE_TABLE_ENTRY* life = table ? table->GetMerchandiseEntryByName(kLife) : nullptr;
    const MERCHANDISE_TABLE_ENTRY* limit =
        table ? table->GetMerchandiseEntryByName(kLifeLimit) : nullptr;
    // Prices are written only when both merchandise rows exist; if either is missing, all three
    // labels keep the text they had. The refill price goes into two labels because each of the two
    // layouts offers the refill.
    if (life && limit) {
        const std::string price = FormatStr("%d", life->GetPrice());
        m_pMoneyLabel->setString(price);
        m_pMoneyLabel2->setString(price);
        m_pMoneyLabelLifeLimit->setString(FormatStr("%d", limit->GetPrice()));
    }
    updateOnUserDataChanged();
}

void KQRestoreHeartLayer::OnUserDataSynchronized() {
    updateOnUserDataChanged();
}

void KQRestoreHeartLayer::updateOnUserDataChanged() {
    const std::shared_ptr<KQUserData> user = UserData();
    // Missing user data counts as below the limit, so the layout with both offers shows. Exactly
    // one of the two nodes is visible after this call.
    const bool atLimit = user && user->IsMaxLifeLimitArchived();
    m_pNodeSimple->setVisible(atLimit);
    m_pNodeFull->setVisible(!atLimit);
}

void KQRestoreHeartLayer::Buy(const char* merchandise) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> user = UserData();
    const std::shared_ptr<KQMerchandiseLogic> logic =
        runtime ? runtime->GetMerchandiseLogic() : nullptr;
    if (!user || !logic) {
        return;
    }
    // Read before the purchase, because a refill changes the count: a player who had 0 lives would
    // no longer show 0 afterwards, and his purchase would go unreported to the pricing script.
    const int32_t livesBefore = user->GetCurrentLifeCount();
    if (logic->ExecuteMerchandise(merchandise)) {
        KQPopTopDialog(*this);
        if (livesBefore == 0) {
            LogHeartPurchase(true);
        }
        return;
    }
    // Reached whenever ExecuteMerchandise returns false. This dialog is not popped here, so the
    // player comes back to it after the store.
    KQViewManagerImpl::GetInstance()->ShowBuyCrystalLayer(KQCrystalStoreLayer::FROM_ANY_OTHER);
}

void KQRestoreHeartLayer::onRefillHeart(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    const std::shared_ptr<KQUserData> user = UserData();
    // With 5 of 5 lives the message box shows and the handler returns, with no purchase and no
    // tracking event; with 4 of 5 it goes on to Buy.
    if (user && user->GetCurrentLifeCount() == user->GetMaxLifeCount()) {
        KQMessageBox::Show(STR("Your heart is full!"), STR("OK"), nullptr, nullptr);
        return;
    }
    Buy(kLife);
    // Sent whatever Buy did, so this id counts attempts to refill and not completed purchases.
    Track(kRefillTrackingId);
}

void KQRestoreHeartLayer::AutoTest() {
    if (CanOperate(true)) {
        onRefillHeart(nullptr);
    }
}

void KQRestoreHeartLayer::onUpgradeMax(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    const std::shared_ptr<KQUserData> user = UserData();
    // At the limit the press is dropped before the click feedback, so nothing is bought or
    // tracked. The layout normally hides this offer by then; the test covers a press that comes
    // before the layout has followed the data.
    if (!user || user->IsMaxLifeLimitArchived()) {
        return;
    }
    OnButtonClick(sender);
    Buy(kLifeLimit);
    Track(kUpgradeTrackingId);
}

void KQRestoreHeartLayer::onAskFriend(engine::Node* sender) {
    if (!KQPlatformUtil::SupportSocialLogin() || !CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQSocialManager> social = runtime ? runtime->GetSocialManager() : nullptr;
    // Only a logged-in player gets the friend request, and the dialog is popped before it starts;
    // the empty callback ignores the list of ids it receives. In any other login state the dialog
    // stays and the connect prompt is pushed, provided there is a current scene.
    if (social && social->GetLoginState() == KQSocialManager::kLoginStateLoggedIn) {
        KQPopTopDialog(*this);
        social->AskFriendHeart([](const std::vector<std::string>&) {});
    } else if (GameBaseScene* scene = CurrentScene()) {
        // The connect-with-friends prompt, under this dialog's parent.
        scene->pushDialog(kAskFriendFileName, parent());
    }
    Track(kAskFriendTrackingId);
}

void KQRestoreHeartLayer::onClose(engine::Node* sender) {
    // When the close is refused, nothing below runs, so a repeated press cannot log or track a
    // second time.
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQUserData> user = UserData();
    // Leaving with no lives counts as a declined offer. A successful purchase does not pass
    // through here, since Buy pops the dialog itself, so one visit is not reported as both bought
    // and declined.
    if (user && user->GetCurrentLifeCount() == 0) {
        LogHeartPurchase(false);
    }
    if (KQVersionConfig::Config().m_bRewardedVideoEnabled &&
        KQViewManagerImpl::IsRewardedVideoReady()) {
        KQViewManagerImpl::GetInstance()->ShowFreeCrystalLayerWhenRewardedVideoWillShow();
    }
    Track(kCloseTrackingId);
}

void KQRestoreHeartLayer::onBackKey() {
    onClose(nullptr);
}
