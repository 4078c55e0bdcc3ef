/*
 * Works out which offer a purchase result belongs to and settles the flags that the progress
 * record keeps about it. The flags are the shared state: one for the weekend sale and one for a
 * special offer being bought. PreDealWithSpecialOffer reads them to name the offer, the caller
 * then grants or refuses the purchase, and PostDealWithSpecialOffer clears them and reports the
 * outcome. The order matters, because clearing the flags first would make an offer look like a
 * plain purchase.
 */
#include "KQMessageUserShouldInited.h"

#include <memory>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

using OfferType = KQCrystalStoreLogic::OfferType;

// The runtime's progress record; null, logged, while there is none.
std::shared_ptr<KQUserData> UserDataFor(const KQGameRuntime* runtime, const char* caller) {
    std::shared_ptr<KQUserData> userData = runtime ? runtime->GetUserData() : nullptr;
    if (!userData) {
        QorLog(2, "KQMessageUserShouldInited::%s, no progress record", caller);
    }
    return userData;
}

bool IsWeekendSaleEffective(const KQGameRuntime& runtime) {
    const std::shared_ptr<KQWeekendSaleLogic> logic = runtime.GetWeekendSaleLogic();
    if (!logic) {
        QorLog(2,
               "KQMessageUserShouldInited, no weekend sale logic; the sale counts as not running");
        return false;
    }
    return logic->IsWeekendSaleEffective();
}

// The weekend sale is being bought and the product is the sale's entry: a purchase of any other
// product while the sale's is pending is not the sale.
bool IsWeekendSaleProduct(const KQGameRuntime& runtime, const KQUserData& userData,
                          const std::string& productId) {
    // Tested first, so an ordinary purchase does not log a missing sale entry.
    if (!userData.IsWeekendSalePurchase()) {
        return false;
    }
    const std::shared_ptr<KQWeekendSaleLogic> logic = runtime.GetWeekendSaleLogic();
    const CRYSTAL_STORE_ENTRY* entry = logic ? logic->GetCrystalStoreEntry() : nullptr;
    if (!entry) {
        QorLog(2, "KQMessageUserShouldInited, the weekend sale's store entry is unknown");
        return false;
    }
    return entry->m_strProductId == productId;
}

// Which offer is being bought while a special-offer purchase is under way.
OfferType OfferBeingBought(const KQUserData& userData) {
    // Both conditions are needed: with a pack in effect but not being bought, an exclusive offer
    // in effect is chosen instead.
    if (userData.IsStarterPackEffective() && userData.IsStarterPackPurchase()) {
        return KQCrystalStoreLogic::OFFER_TYPE_STARTER_PACK;
    }
    if (userData.IsExclusiveOfferEffective()) {
        return KQCrystalStoreLogic::OFFER_TYPE_EXCLUSIVE_OFFER;
    }
    return KQCrystalStoreLogic::OFFER_TYPE_SPECIAL_OFFER;
}

// The crystal store entry the offer is sold as; null, logged, while it is not known.
const CRYSTAL_STORE_ENTRY* EntryOfOffer(const KQGameRuntime& runtime, const KQUserData& userData,
                                        OfferType offerType) {
    switch (offerType) {
        case KQCrystalStoreLogic::OFFER_TYPE_STARTER_PACK: {
            const std::shared_ptr<KQStarterPackLogic> starterPack = runtime.GetStarterPackLogic();
            const CRYSTAL_STORE_ENTRY* entry =
                starterPack ? starterPack->GetCrystalStoreEntry() : nullptr;
            if (!entry) {
                QorLog(2, "KQMessageUserShouldInited, the starter pack's store entry is unknown");
            }
            return entry;
        }
        case KQCrystalStoreLogic::OFFER_TYPE_EXCLUSIVE_OFFER:
            return userData.GetExclusiveOfferCrystalStoreEntry();
        // Takes OFFER_TYPE_SPECIAL_OFFER, the one other value OfferBeingBought returns.
        default:
            return userData.GetSpecialOfferCrystalStoreEntry();
    }
}

void TellSpecialOfferManager(const KQGameRuntime& runtime,
                             KQSpecialOfferManager::FromWhere origin) {
    const std::shared_ptr<KQSpecialOfferManager> manager = runtime.GetSpecialOfferManager();
    if (!manager) {
        QorLog(2, "KQMessageUserShouldInited, no special-offer manager to tell origin %d", origin);
        return;
    }
    // The origin goes in before the request, so that it is already set when the request runs.
    manager->setFromWhere(origin);
    manager->request();
}

}  // namespace

bool KQMessageUserShouldInited::ReadyForHandle() {
    std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime && runtime->IsUserInited();
}

KQCrystalStoreLogic::OfferType KQMessageUserShouldInited::PreDealWithSpecialOffer(
    const std::string& productId, bool succeeded) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> userData =
        UserDataFor(runtime.get(), "PreDealWithSpecialOffer");
    // A record can only come from a runtime, so past this check the runtime is known to be
    // non-null as well.
    if (!userData) {
        return KQCrystalStoreLogic::OFFER_TYPE_NONE;
    }
    // The sale is decided before the special-offer flag is looked at, so it wins when both are
    // pending. Its own flag stays set here, even on a failure; PostDealWithSpecialOffer still
    // needs it to recognise the sale.
    if (IsWeekendSaleProduct(*runtime, *userData, productId) && IsWeekendSaleEffective(*runtime)) {
        return KQCrystalStoreLogic::OFFER_TYPE_WEEKEND_SALE;
    }
    if (!userData->GetBuyingSpecialOfferNow()) {
        return KQCrystalStoreLogic::OFFER_TYPE_NONE;
    }
    const OfferType offerType = OfferBeingBought(*userData);
    // An empty id skips the comparison, so the result is put down to the offer being bought. With
    // an id, a mismatch returns before the flag is touched: if the offer's entry is product A and
    // the result is for B, the answer is OFFER_TYPE_NONE and the purchase of A stays pending.
    if (!productId.empty()) {
        const CRYSTAL_STORE_ENTRY* entry = EntryOfOffer(*runtime, *userData, offerType);
        if (!entry || entry->m_strProductId != productId) {
            return KQCrystalStoreLogic::OFFER_TYPE_NONE;
        }
    }
    // On success the flag stays set while the store step runs, and PostDealWithSpecialOffer clears
    // it afterwards.
    if (!succeeded) {
        userData->SetBuyingSpecialOfferNow(false);
        TellSpecialOfferManager(*runtime, KQSpecialOfferManager::FROM_PURCHASE_FAILED);
    }
    return offerType;
}

void KQMessageUserShouldInited::PostDealWithSpecialOffer(bool succeeded,
                                                         KQCrystalStoreLogic::OfferType offerType,
                                                         const std::string& productId) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> userData =
        UserDataFor(runtime.get(), "PostDealWithSpecialOffer");
    if (!userData) {
        return;
    }
    if (succeeded) {
        // Whether the sale still runs is not asked again: a sale that ended during payment is not
        // named by PreDealWithSpecialOffer, yet its reward is still given here. A true answer also
        // means the sale logic exists, so the next line uses it without a check.
        if (IsWeekendSaleProduct(*runtime, *userData, productId)) {
            runtime->GetWeekendSaleLogic()->ExecutePurchaseReward();
            userData->SetWeekendSalePurchase(false);
            return;
        }
        if (!userData->IsStarterPackEffective() &&
            offerType == KQCrystalStoreLogic::OFFER_TYPE_NONE) {
            return;
        }
        userData->SetBuyingSpecialOfferNow(false);
        TellSpecialOfferManager(*runtime, KQSpecialOfferManager::FROM_PURCHASE_SUCCEEDED);
        return;
    }
    // A sale whose purchase failed is no longer being bought.
    userData->SetWeekendSalePurchase(false);
    // After a failure that PreDealWithSpecialOffer matched to the offer, the flag is already down
    // and this returns, so the manager is told once and not twice.
    if (!userData->GetBuyingSpecialOfferNow()) {
        return;
    }
    userData->SetBuyingSpecialOfferNow(false);
    TellSpecialOfferManager(*runtime, KQSpecialOfferManager::FROM_PURCHASE_FAILED);
}

void KQMessageUserShouldInited::HandleSucceededPurchase(
    const std::string& orderId, const std::string& productId,
    const std::function<bool(KQMerchandiseLogic&)>& merchandiseStep,
    const std::function<void(KQCrystalStoreLogic&, KQCrystalStoreLogic::OfferType)>& storeStep) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (!runtime) {
        QorLog(2, "KQMessageUserShouldInited, no runtime for order %s", orderId.c_str());
        return;
    }
    if (const std::shared_ptr<KQMerchandiseLogic> merchandise = runtime->GetMerchandiseLogic()) {
        // A true answer ends the handling before either special-offer step, so a merchandise
        // purchase leaves the offer flags as they were.
        if (merchandiseStep(*merchandise)) {
            return;
        }
    } else {
        QorLog(2, "KQMessageUserShouldInited, no merchandise logic for order %s", orderId.c_str());
    }
    const std::shared_ptr<KQCrystalStoreLogic> store = runtime->GetCrystalStoreLogic();
    // Checked before the special-offer steps, so an order that cannot be granted does not use up a
    // pending offer.
    if (!store) {
        QorLog(2, "KQMessageUserShouldInited, no crystal store logic to grant order %s",
               orderId.c_str());
        return;
    }
    // The offer type is taken before the grant, because the store step needs it, and the same
    // value goes to the closing step, since the flags may have changed by then.
    const OfferType offerType = PreDealWithSpecialOffer(productId, true);
    storeStep(*store, offerType);
    PostDealWithSpecialOffer(true, offerType, productId);
}
