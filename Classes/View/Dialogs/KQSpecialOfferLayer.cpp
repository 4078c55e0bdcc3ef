/*
 * Shows one of three offers and starts the purchase of that same one. OnLoad settles the choice in
 * m_eShown and m_pShownEntry, and both the drawing and onPurchase work from these two. Close and
 * purchase must each get through CloseImplementation first and then stop the countdown; after
 * that, control goes either to the store through PurchaseIAPProduct or back to the offer machine
 * through RequestAgain. The helpers that reach into the runtime return null when it is absent, so
 * callers test what they get.
 */
#include "KQSpecialOfferLayer.h"

#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"

namespace {

constexpr const char* kEndTimeSchedule = "KQSpecialOfferLayer::UpdateEndHintTime";
constexpr float kEndTimeInterval = 1.0f;

// Only these names become KQLabels in m_mapLabels; other members, such as the pack pictures, are
// looked up through GetNode.
constexpr const char* kLabelNames[] = {
    "m_pCrystalNumberForSpecialOffer",
    "m_pDeprecatedPriceForSpecialOffer",
    "m_pCurrentPriceForSpecialOffer",
    "m_pCrystalNumberForExclusiveOffer",
    "m_pDeprecatedPriceForExclusiveOffer",
    "m_pCurrentPriceForExclusiveOffer",
    "m_pEndTimeHint",
    "m_pCrystalLabel",
    "m_pDiscountLabel",
};

std::shared_ptr<KQUserData> UserData() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetUserData() : nullptr;
}

std::shared_ptr<KQStarterPackLogic> StarterPack() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetStarterPackLogic() : nullptr;
}

std::shared_ptr<KQSpecialOfferManager> OfferMachine() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetSpecialOfferManager() : nullptr;
}

void Track(int trackingId) {
    KQTrackingEvent event(trackingId);
    QorEventManager::GetInstance()->DispatchEvent(event);
}

}  // namespace

KQSpecialOfferLayer* KQSpecialOfferLayer::create() {
    return initialised(new KQSpecialOfferLayer);
}

KQSpecialOfferLayer::KQSpecialOfferLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQSpecialOfferLayer::onClose);
    SetControlSelector("onPurchase", &KQSpecialOfferLayer::onPurchase);
}

KQSpecialOfferLayer::PackLook KQSpecialOfferLayer::LookOfVariant(int32_t variant) {
    switch (variant) {
        case 1:
            return {1, 90};
        case 2:
            return {2, 80};
        case 5:
            return {5, 75};
        default:
            // An unlisted variant such as 3 keeps the 90 percent of variant 1 but gets picture 0,
            // which equals none of the pictures 1, 2 and 5, so ShowStarterPack hides them all.
            return {0, 90};
    }
}

bool KQSpecialOfferLayer::bindMember(engine::Object* target, const std::string& name,
                                     engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    for (const char* labelName : kLabelNames) {
        if (name == labelName) {
            m_mapLabels[name] = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    return false;
}

KQLabel* KQSpecialOfferLayer::GetLabel(const std::string& member) const {
    const auto found = m_mapLabels.find(member);
    // Null means the loaded layout has no such label. Two layouts share this class, so callers
    // must expect it.
    return found == m_mapLabels.end() ? nullptr : found->second;
}

engine::Node* KQSpecialOfferLayer::GetNode(const std::string& member) const {
    return const_cast<KQSpecialOfferLayer*>(this)->GetNodeHelper().TryGetVar(member);
}

KQSpecialOfferLayer::Offer KQSpecialOfferLayer::OfferToShow() {
    const std::shared_ptr<KQUserData> user = UserData();
    // The starter pack wins over the exclusive offer, and the special offer is the fallback, even
    // with no player data.
    if (user && user->IsStarterPackEffective()) {
        return OFFER_STARTER_PACK;
    }
    return user && user->IsExclusiveOfferEffective() ? OFFER_EXCLUSIVE : OFFER_SPECIAL;
}

KQSpecialOfferLayer::Offer KQSpecialOfferLayer::OfferToBuy() {
    const std::shared_ptr<KQUserData> user = UserData();
    // Stricter than OfferToShow: the pack must also still be triggerable. A pack that is effective
    // but no longer triggerable gives exclusive or special here, which differs from a shown
    // starter pack and sends onPurchase back to the machine.
    if (user && user->CanTriggerStarterPack() && user->IsStarterPackEffective()) {
        return OFFER_STARTER_PACK;
    }
    return user && user->IsExclusiveOfferEffective() ? OFFER_EXCLUSIVE : OFFER_SPECIAL;
}

const CRYSTAL_STORE_ENTRY* KQSpecialOfferLayer::EntryOf(Offer offer) {
    const std::shared_ptr<KQUserData> user = UserData();
    if (!user) {
        return nullptr;
    }
    switch (offer) {
        case OFFER_STARTER_PACK: {
            const std::shared_ptr<KQStarterPackLogic> pack = StarterPack();
            return pack ? pack->GetCrystalStoreEntry() : nullptr;
        }
        case OFFER_EXCLUSIVE:
            return user->GetExclusiveOfferCrystalStoreEntry();
        default:
            return user->GetSpecialOfferCrystalStoreEntry();
    }
}

void KQSpecialOfferLayer::OnLoad() {
    m_eShown = OfferToShow();
    // A borrowed pointer, kept until the press and never freed here. It is null, for instance,
    // without player data or pack logic; the prices are then not filled in and onPurchase does not
    // buy.
    m_pShownEntry = EntryOf(m_eShown);
    if (m_eShown == OFFER_STARTER_PACK) {
        ShowStarterPack();
        Track(kStarterPackTrackingId);
        // The starter pack shows no countdown, so it leaves before the timer is set.
        return;
    }
    ShowOffer(m_eShown == OFFER_EXCLUSIVE);
    if (GetLabel("m_pEndTimeHint")) {
        // Fills the hint at once instead of leaving the first text to the one-second timer.
        UpdateEndHintTime();
        schedule(
            kEndTimeSchedule, [this](float) { UpdateEndHintTime(); }, kEndTimeInterval);
    }
    Track(m_eShown == OFFER_EXCLUSIVE ? kExclusiveTrackingId : kSpecialTrackingId);
}

void KQSpecialOfferLayer::ShowStarterPack() {
    const std::shared_ptr<KQStarterPackLogic> pack = StarterPack();
    // With no pack logic this falls back to variant 1, so picture 1 and 90% appear beside a
    // crystal total of 0.
    const PackLook look = LookOfVariant(pack ? pack->GetVariant() : 1);
    if (KQLabel* crystals = GetLabel("m_pCrystalLabel")) {
        crystals->setString(FormatStr("%d", pack ? pack->GetCrystalTotal() : 0));
    }
    for (int32_t picture : {1, 2, 5}) {
        if (engine::Node* node = GetNode("m_pPack" + std::to_string(picture))) {
            node->setVisible(picture == look.picture);
        }
    }
    if (KQLabel* discount = GetLabel("m_pDiscountLabel")) {
        // The doubled percent sign prints a single one: variant 5 gives "75%".
        discount->setString(FormatStr("%d%%", look.discount));
    }
}

void KQSpecialOfferLayer::ShowOffer(bool exclusive) {
    // The suffix picks one set of labels: true leads to "m_pCurrentPriceForExclusiveOffer", false
    // to "m_pCurrentPriceForSpecialOffer". The joined names must match kLabelNames, or GetLabel
    // finds nothing and the check below fails.
    const std::string kind = exclusive ? "ExclusiveOffer" : "SpecialOffer";
    engine::Node* special = GetNode("m_pSpecialOffer");
    engine::Node* exclusiveNode = GetNode("m_pExclusiveOffer");
    KQLabel* crystals = GetLabel("m_pCrystalNumberFor" + kind);
    KQLabel* struck = GetLabel("m_pDeprecatedPriceFor" + kind);
    KQLabel* price = GetLabel("m_pCurrentPriceFor" + kind);
    // Both panels are needed whichever offer is shown, since one is switched on and the other off.
    QOR_REQUIRE(special && exclusiveNode && crystals && struck && price, "Miss control!");
    special->setVisible(!exclusive);
    exclusiveNode->setVisible(exclusive);
    // The right panel is already visible by now; without an entry its labels are left untouched.
    if (!m_pShownEntry) {
        return;
    }
    const CRYSTAL_STORE_ENTRY& entry = *m_pShownEntry;
    crystals->setString(FormatStr("%d", exclusive ? entry.GetExclusiveOfferCrystalNumber()
                                                  : entry.GetSpecialOfferCrystalNumber()));
    struck->setString(exclusive ? entry.GetExclusiveOfferDeprecatedPrice()
                                : entry.GetSpecialOfferDeprecatedPrice());
    price->setString(exclusive ? entry.GetExclusiveOfferPrice() : entry.GetSpecialOfferPrice());
}

void KQSpecialOfferLayer::UpdateEndHintTime() {
    KQLabel* hint = GetLabel("m_pEndTimeHint");
    const std::shared_ptr<KQSpecialOfferManager> machine = OfferMachine();
    if (!hint || !machine) {
        return;
    }
    const std::shared_ptr<KQUserData> user = UserData();
    const int32_t seconds = user && user->IsExclusiveOfferEffective()
                                ? machine->getExclusiveOfferCoolDownTime()
                                : machine->getDisplayIconCoolDownTime();
    hint->setString(FillPlaceholders(STR("Ends in %s"), {SecondsToLocalString(seconds)}));
}

bool KQSpecialOfferLayer::CloseImplementation() {
    return KQPopTopDialog(*this);
}

void KQSpecialOfferLayer::RequestAgain() {
    if (const std::shared_ptr<KQSpecialOfferManager> machine = OfferMachine()) {
        // The machine learns where the request comes from and gets its new state before request()
        // runs, so that the request is made with these values in place.
        machine->setFromWhere(KQSpecialOfferManager::FROM_SPECIAL_OFFER_LAYER_CLOSE);
        machine->setStatePurchaseWhenSpecialOfferLayerShown();
        machine->request();
    }
}

void KQSpecialOfferLayer::onClose(engine::Node* sender) {
    OnButtonClick(sender);
    // The click comes even when the gate refuses. Only a real close stops the timer and calls the
    // machine, so a refused press leaves the countdown running.
    if (!CloseImplementation()) {
        return;
    }
    unschedule(kEndTimeSchedule);
    RequestAgain();
}

void KQSpecialOfferLayer::AutoTest() {
    if (CanOperate(true)) {
        onClose(nullptr);
    }
}

void KQSpecialOfferLayer::onPurchase(engine::Node*) {
    if (!CloseImplementation()) {
        return;
    }
    unschedule(kEndTimeSchedule);
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> user = UserData();
    // What was shown is what is sold: an offer the player data no longer makes is not bought
    // in place of another; the machine decides afresh.
    if (!runtime || !user || !m_pShownEntry || OfferToBuy() != m_eShown) {
        // Reached, for example, when an exclusive offer was shown but has lapsed since: OfferToBuy
        // then gives OFFER_SPECIAL, which is not m_eShown.
        RequestAgain();
        return;
    }
    // The flags and the machine's state are set before the purchase starts, so they are in place
    // whenever its result arrives.
    user->SetBuyingSpecialOfferNow(true);
    if (const std::shared_ptr<KQSpecialOfferManager> machine = OfferMachine()) {
        machine->setStatePurchaseWhenSpecialOfferLayerShown();
    }
    if (m_eShown == OFFER_STARTER_PACK) {
        user->SetStarterPackPurchase(true);
    }
    runtime->PurchaseIAPProduct(m_pShownEntry->m_strProductId);
}
