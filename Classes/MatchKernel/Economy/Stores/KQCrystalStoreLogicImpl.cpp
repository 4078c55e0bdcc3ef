/*
 * Grants bought crystals and answers what the crystal store sells. A finished purchase is matched
 * to a store row, its crystals are worked out from the offer type, and the grant and its record
 * are made in one database transaction; analytics follow only for a new grant. The store queries
 * filter the same table by group and platform, and an open holiday sale raises the amounts of
 * plain purchases. `Init` has to bind the user and the store table before anything can be granted.
 */
#include "KQCrystalStoreLogicImpl.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Economy/Events/KQHolidayEventData.h"
#include "Classes/MatchKernel/Economy/Events/KQHolidayInfo.h"
#include "Classes/MatchKernel/Economy/Stores/KQLocalBuyFinishedTrackingEvent.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStore.h"
#include "Classes/MatchKernel/Runtime/Economy/KQPurchaseRecord.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorBIAnalytics.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

// Both holiday objects exist from the start, so the holiday methods can use them before any user
// signs in.
KQCrystalStoreLogicImpl::KQCrystalStoreLogicImpl(Game game)
    : m_kGame(std::move(game)),
      m_pHolidayData(std::make_shared<KQHolidayEventData>()),
      m_pHolidayInfo(std::make_shared<KQHolidayInfo>()) {}

KQCrystalStoreLogicImpl::~KQCrystalStoreLogicImpl() = default;

// Only stores the pointers and does not test them, so true does not mean that both are set;
// `LocalBuyFinished` checks them itself.
bool KQCrystalStoreLogicImpl::Init(std::shared_ptr<KQUserData> userData,
                                   std::shared_ptr<KQCrystalStore> crystalStore) {
    m_pUserData = std::move(userData);
    m_pCrystalStore = std::move(crystalStore);
    return true;
}

void KQCrystalStoreLogicImpl::OnSessionCleared() {
    // Only the listeners are dropped; the sale data and the bound user stay.
    m_kHolidayReadySignal.disconnect_all_slots();
}

// The third argument is not used; the grant depends on the order, the product and the offer type.
void KQCrystalStoreLogicImpl::BuyCrystalSucceed(const std::string& orderId,
                                                const std::string& productId, const std::string&,
                                                OfferType offerType) {
    LocalBuyFinished(orderId, productId, offerType);
}

// Handles one finished store transaction, which may be delivered more than once. The order id
// decides whether it is new, so it must be the same on each delivery.
void KQCrystalStoreLogicImpl::LocalBuyFinished(const std::string& orderId,
                                               const std::string& productId, OfferType offerType) {
    // Checked before anything is written, so a purchase that arrives too early leaves no record
    // and can still be granted on a later delivery.
    if (!m_pUserData || !m_pCrystalStore || !m_kGame.purchaseRecord) {
        QorLog(2,
               "KQCrystalStoreLogicImpl::LocalBuyFinished, transaction %s not granted: no "
               "user, store table or purchase record bound",
               orderId.c_str());
        return;
    }
    const CRYSTAL_STORE_ENTRY* entry = m_pCrystalStore->GetCrystalStoreEntryByProductID(
        productId, KQGameRuntime::GetCrystalStoreGroupID(), KQPlatformUtil::GetPlatform());
    if (entry == nullptr) {
        // Left unrecorded: once the table has the row again, the store's re-delivery grants it.
        QorLog(2,
               "KQCrystalStoreLogicImpl::LocalBuyFinished, cannot find product id %s of "
               "transaction %s; nothing granted",
               productId.c_str(), orderId.c_str());
        if (m_kGame.reportClientErr) {
            m_kGame.reportClientErr("unknown_product", "cannot find product id " + productId +
                                                           " of transaction " + orderId);
        }
        return;
    }
    const int32_t crystals = GetCrystalNumberToIncrease(*entry, offerType);
    // The record is looked up first, so a repeated order id adds no crystals. With `&&`,
    // `FinishPurchase` does not even open a transaction for it.
    const bool granted = !m_kGame.purchaseRecord->IsRecordExist(orderId) &&
                         FinishPurchase(orderId, productId, offerType, crystals);
    // Runs for a repeated or failed grant as well, so the callback itself has to decide whether a
    // reward is due.
    if (m_kGame.executeFirstPaidReward) {
        m_kGame.executeFirstPaidReward();
    }
    // A repeated delivery must not be reported as a second payment.
    if (granted) {
        ReportPurchaseAnalytics(orderId, productId, *entry, crystals);
    }
}

// Adds the crystals and records the order between begin and commit, so that the balance and the
// record are stored together. A crash between two separate writes could lose the crystals or grant
// them twice. Returns true only after the commit.
bool KQCrystalStoreLogicImpl::FinishPurchase(const std::string& orderId,
                                             const std::string& productId, OfferType offerType,
                                             int32_t crystals) {
    // Read before the grant, because raising the purchased crystals below could already make the
    // user count as paid.
    const bool firstPurchase = !m_pUserData->isPaid();
    KQDBHandler* database = KQDBHandler::GetInstance();
    if (!database->BeginTransaction()) {
        QorLog(2,
               "KQCrystalStoreLogicImpl::FinishPurchase, transaction %s not granted: the "
               "database refused the transaction",
               orderId.c_str());
        return false;
    }
    // The crystals go into the balance and also into the purchased total, which is kept apart from
    // it.
    m_pUserData->SetCrystalCount(m_pUserData->GetCrystalCount() + crystals);
    m_pUserData->IncreaseIAPCrystal(crystals);
    // The server log is optional; without it the grant goes on.
    if (const std::shared_ptr<KQServerLog> log = KQServerLog::GetInstance()) {
        log->LogPurchase(orderId, productId, crystals, GetLogPurchaseType(offerType));
    }
    m_kGame.purchaseRecord->RecordPurchase(orderId, productId);
    // A failed commit returns before the event is sent, and the caller then skips the analytics
    // too.
    if (!database->CommitTransaction()) {
        return false;
    }
    QorLog("Transaction: %s finished locally! Give user %d crystal!", orderId.c_str(), crystals);
    // A starter pack purchase sends no such event, though it is granted and reported like the
    // others.
    if (offerType != OFFER_TYPE_STARTER_PACK) {
        QorEventManager::GetInstance()->DispatchEvent(KQNotifyIapEvent(crystals, firstPurchase));
    }
    QorLog("succeed on buying %d Crystals", crystals);
    return true;
}

// Reports one granted purchase to each analytics service. It runs after the grant, so the crystal
// count sent is the balance that already includes this purchase.
void KQCrystalStoreLogicImpl::ReportPurchaseAnalytics(const std::string& orderId,
                                                      const std::string& productId,
                                                      const CRYSTAL_STORE_ENTRY& entry,
                                                      int32_t crystals) const {
    QorEventManager::GetInstance()->DispatchEvent(
        KQLocalBuyFinishedTrackingEvent(orderId, productId, crystals, entry.m_iBaseCrystalNum));
    KQPlatformUtil::FlurryLogEvent(
        "success_" + productId, {{"crystal", std::to_string(m_pUserData->GetCrystalCount())},
                                 {"fruit", std::to_string(m_pUserData->GetFruitCount())},
                                 {"max_life", std::to_string(m_pUserData->GetMaxLifeCount())},
                                 {"life", std::to_string(m_pUserData->GetCurrentLifeCount())},
                                 {"user_level", std::to_string(m_pUserData->GetCurrentLevel())}});
    // Taken from the store row's price text, not from the store's receipt; it is 0 when the
    // product is not among the current rows. The same amount goes to both payment reports.
    const float dollars = GetDollarValueByProductIdentifier(productId);
    QorSDKUtil::getInstance()->TrackEventPurchase(m_pUserData->GetSocialUserId(), productId,
                                                  orderId, dollars, "");
    QorBIAnalytics::PaymentInfo payment;
    payment.amount = dollars;
    payment.currency = "USD";
    payment.paymentProcessor = KQPlatformUtil::GetIapPlatform();
    payment.productId = productId;
    payment.transactionId = orderId;
    QorBIAnalytics::onPay(payment);
    // Logs the row's own crystal number, which can differ from the `crystals` granted under a
    // holiday sale or an offer.
    QorLog("succeed on buying %d Crystals", entry.m_iCrystalNum);
}

// Lists the rows of the current store group and platform in table order; without a store table the
// list is empty. The pointers are borrowed: the table owns the rows, so the list must not outlive
// them.
std::vector<const CRYSTAL_STORE_ENTRY*> KQCrystalStoreLogicImpl::GetCrystalStoreEntries() const {
    std::vector<const CRYSTAL_STORE_ENTRY*> entries;
    if (!m_pCrystalStore) {
        return entries;
    }
    const std::string platform = KQPlatformUtil::GetPlatform();
    for (const std::unique_ptr<CRYSTAL_STORE_ENTRY>& entry : m_pCrystalStore->GetEntries()) {
        if (entry->m_iGroupId == KQGameRuntime::GetCrystalStoreGroupID() &&
            entry->m_strPlatform == platform) {
            entries.push_back(entry.get());
        }
    }
    return entries;
}

int32_t KQCrystalStoreLogicImpl::GetCrystalNumOfEntry(const CRYSTAL_STORE_ENTRY& entry) const {
    // Outside a sale the addition is passed as 0, so a percentage left in the sale data has no
    // effect.
    return entry.GetCrystalCount(IsInHolidayEvent() ? GetPercentAddi() : 0);
}

int32_t KQCrystalStoreLogicImpl::GetDiscountOfEntry(const CRYSTAL_STORE_ENTRY& entry) const {
    // A coefficient of 100 means no extra: 120 gives 20, and with a holiday addition of 30 it
    // gives 50. The two are added as points, not multiplied.
    return entry.m_iBaseCrystalCoefficient - 100 + (IsInHolidayEvent() ? GetPercentAddi() : 0);
}

// The amount that is really granted. Only a plain purchase gets the holiday addition, and it is
// worked out when the purchase finishes, so a sale that ends in between no longer counts. A value
// outside the enum gives 0.
int32_t KQCrystalStoreLogicImpl::GetCrystalNumberToIncrease(const CRYSTAL_STORE_ENTRY& entry,
                                                            OfferType offerType) const {
    switch (offerType) {
        case OFFER_TYPE_NONE:
            return GetCrystalNumOfEntry(entry);
        case OFFER_TYPE_SPECIAL_OFFER:
            return entry.GetSpecialOfferCrystalNumber();
        case OFFER_TYPE_EXCLUSIVE_OFFER:
            return entry.GetExclusiveOfferCrystalNumber();
        case OFFER_TYPE_STARTER_PACK:
        case OFFER_TYPE_WEEKEND_SALE:
            return entry.m_iCrystalNum;
    }
    return 0;
}

std::string KQCrystalStoreLogicImpl::GetLogPurchaseType(OfferType offerType) const {
    // Built once, on the first call. A new offer type needs an entry here as well as a case in
    // `GetCrystalNumberToIncrease`; without one its purchases are logged with an empty type.
    static const std::map<OfferType, std::string> kTypes = {
        {OFFER_TYPE_NONE, "iap"},
        {OFFER_TYPE_SPECIAL_OFFER, "iap_special"},
        {OFFER_TYPE_EXCLUSIVE_OFFER, "iap_exclusive"},
        {OFFER_TYPE_STARTER_PACK, "iap_starter"},
        {OFFER_TYPE_WEEKEND_SALE, "iap_weekend_sale"},
    };
    const auto found = kTypes.find(offerType);
    return found != kTypes.end() ? found->second : std::string();
}

std::string KQCrystalStoreLogicImpl::GetPriceByProductIdentifier(
    const std::string& productId) const {
    // Searches only the rows of the current group and platform, and the first match wins.
    for (const CRYSTAL_STORE_ENTRY* entry : GetCrystalStoreEntries()) {
        if (entry->m_strProductId == productId) {
            return entry->m_strPrice;
        }
    }
    // Still a well-formed price, so `GetDollarValueByProductIdentifier` reads it as 0.
    return "$0";
}

float KQCrystalStoreLogicImpl::GetDollarValueByProductIdentifier(
    const std::string& productId) const {
    const std::string price = GetPriceByProductIdentifier(productId);
    // Skips one leading character as the currency sign: "$4.99" gives 4.99. Text shorter than two
    // characters has no digits after the sign and gives 0, as does text that is not a number from
    // the second character on.
    return price.size() < 2 ? 0.0f : std::strtof(price.c_str() + 1, nullptr);
}
