/*
 * Sells table rows and fruit packs for in-game currency, and can start a carrier payment for a row
 * the player cannot afford. Calls by name look the row up and then use the overloads that take a
 * row, so the same checks hold for both. A row purchase runs check, charge, reward, holiday sale
 * question and analytics in that order, and changes nothing when the check fails. Init supplies
 * the player data, the table and the reward logic, while the fruit store comes with the
 * constructor.
 */
#include "KQMerchandiseLogicImpl.h"

#include <map>
#include <string>
#include <utility>

#include "Classes/MatchKernel/Economy/Stores/KQPurchaseAnalytics.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQFruitStore.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTableEntryChinaMobile.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kCrystal = "crystal";
constexpr const char* kFruit = "fruit";

// Called only for spending in crystals. The count is what was obtained: 1 for a merchandise row,
// the pack's fruit number for BuyFruit.
void LogToServer(const std::string& name, int32_t count, int32_t crystals) {
    if (const std::shared_ptr<KQServerLog> log = KQServerLog::GetInstance()) {
        log->LogMerchandise(name, count, crystals);
    } else {
        QorLog(2, "KQMerchandiseLogic, no server log for %s of %d crystals", name.c_str(),
               crystals);
    }
}

// The store logic is looked up through the runtime at each call instead of being kept. Without one
// the question is skipped and the purchase that led here still stands, since it has been charged
// already.
void AskHolidaySale() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQCrystalStoreLogic> store =
        runtime ? runtime->GetCrystalStoreLogic() : nullptr;
    if (!store) {
        QorLog(2, "KQMerchandiseLogic, no crystal store logic to ask for a holiday sale");
        return;
    }
    store->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_BUY_ITEM);
}

}  // namespace

KQMerchandiseLogicImpl::KQMerchandiseLogicImpl(std::shared_ptr<KQFruitStore> fruitStore,
                                               PlayingLevelId playingLevelId)
    : m_pFruitStore(std::move(fruitStore)), m_kPlayingLevelId(std::move(playingLevelId)) {}

bool KQMerchandiseLogicImpl::Init(std::shared_ptr<KQUserData> userData,
                                  std::shared_ptr<KQMerchandiseTable> table,
                                  std::shared_ptr<KQRewardLogic> rewardLogic) {
    m_pUserData = std::move(userData);
    m_pTable = std::move(table);
    m_pRewardLogic = std::move(rewardLogic);
    return true;
}

bool KQMerchandiseLogicImpl::BuyMerchandisSucceed(const std::string& /*orderId*/,
                                                  const std::string& /*productId*/,
                                                  const std::string& /*text*/) {
    return false;
}

bool KQMerchandiseLogicImpl::LocalBuyMerchandisSucceed(const std::string& /*orderId*/,
                                                       const std::string& /*productId*/) {
    return false;
}

bool KQMerchandiseLogicImpl::CanAffordMerchandise(const MERCHANDISE_TABLE_ENTRY& row) const {
    if (!m_pUserData) {
        QorLog(2, "KQMerchandiseLogic::CanAffordMerchandise %s before Init", row.m_strName.c_str());
        return false;
    }
    const int32_t price = row.GetPrice();
    // A price below 1 counts as not for sale, so such a row is refused instead of given away.
    if (price < 1) {
        return false;
    }
    if (row.m_strPriceType == kCrystal) {
        return m_pUserData->GetCrystalCount() >= price;
    }
    if (row.m_strPriceType == kFruit) {
        return m_pUserData->GetFruitCount() >= price;
    }
    QorLog(2, "KQMerchandiseLogic, merchandise %s: Price should be fruit!", row.m_strName.c_str());
    return false;
}

bool KQMerchandiseLogicImpl::CanAffordMerchandise(const std::string& name) const {
    const MERCHANDISE_TABLE_ENTRY* row = RowNamed(name);
    return row && CanAffordMerchandise(*row);
}

// False does not imply a fruit price: for an unknown name, or before Init, both this and
// IsChargeInFruit answer false.
bool KQMerchandiseLogicImpl::IsChargeInCrystal(const std::string& name) const {
    const MERCHANDISE_TABLE_ENTRY* row = RowNamed(name);
    return row && row->m_strPriceType == kCrystal;
}

bool KQMerchandiseLogicImpl::IsChargeInFruit(const std::string& name) const {
    const MERCHANDISE_TABLE_ENTRY* row = RowNamed(name);
    return row && row->m_strPriceType == kFruit;
}

// Takes the price without comparing it with the balance, so CanAffordMerchandise must have
// answered true for the same row. The fruit branch is a plain subtraction: 8 fruit and a price of
// 5 store 3. Only the crystal branch reports to the server log.
void KQMerchandiseLogicImpl::ExecutePrice(const MERCHANDISE_TABLE_ENTRY& row) {
    if (!m_pUserData) {
        QorLog(2, "KQMerchandiseLogic::ExecutePrice %s before Init", row.m_strName.c_str());
        return;
    }
    const int32_t price = row.GetPrice();
    if (row.m_strPriceType == kCrystal) {
        m_pUserData->DecreaseCrystal(price);
        LogToServer(row.m_strName, 1, price);
    } else if (row.m_strPriceType == kFruit) {
        m_pUserData->SetFruitCount(m_pUserData->GetFruitCount() - price);
    } else {
        QorLog(2, "KQMerchandiseLogic, merchandise %s: Entry request for fruit price!",
               row.m_strName.c_str());
    }
}

bool KQMerchandiseLogicImpl::ExecuteMerchandise(const MERCHANDISE_TABLE_ENTRY& row) {
    // This check also proves that m_pUserData is set, which the analytics call at the end depends
    // on.
    if (!CanAffordMerchandise(row)) {
        return false;
    }
    ExecutePrice(row);
    if (m_pRewardLogic) {
        m_pRewardLogic->ExecuteReward(row.m_iRewardId, nullptr);
    } else {
        QorLog(2, "KQMerchandiseLogic, no reward logic to grant reward %d of %s", row.m_iRewardId,
               row.m_strName.c_str());
    }
    AskHolidaySale();
    LogMerchandiseExecuted(row);
    return true;
}

bool KQMerchandiseLogicImpl::ExecuteMerchandise(const std::string& name) {
    const MERCHANDISE_TABLE_ENTRY* row = RowNamed(name);
    return row && ExecuteMerchandise(*row);
}

// All checks come before the first change, so a refused pack leaves both balances alone. With 20
// crystals and 3 fruit, a pack of 10 fruit for 5 crystals leaves 15 crystals and 13 fruit.
bool KQMerchandiseLogicImpl::BuyFruit(int32_t id) {
    const KQFRUITSTORE_ENTRY* row = m_pFruitStore ? m_pFruitStore->GetEntryByID(id) : nullptr;
    // The row's own id is compared with the one asked for, so a store answering with some other
    // row sells nothing.
    if (!row || row->m_iId != id || !m_pUserData) {
        return false;
    }
    if (row->m_iNumber <= 0) {
        QorLog(2, "KQMerchandiseLogic, fruit pack %d sells %d fruit: not sold", id, row->m_iNumber);
        return false;
    }
    if (row->m_iPrice <= 0 || m_pUserData->GetCrystalCount() < row->m_iPrice) {
        return false;
    }
    // Sent before the charge, so the event carries the balances from before the purchase;
    // ExecuteMerchandise reports the ones after it.
    KQPlatformUtil::FlurryLogEvent("buy_fruit_" + std::to_string(id), AnalyticsParameters());
    m_pUserData->DecreaseCrystal(row->m_iPrice);
    LogToServer(kFruit, row->m_iNumber, row->m_iPrice);
    m_pUserData->SetFruitCount(m_pUserData->GetFruitCount() + row->m_iNumber);
    return true;
}

const MERCHANDISE_TABLE_ENTRY* KQMerchandiseLogicImpl::GetMerchandisEntryByProductId(
    const std::string& productId) const {
    if (!m_pTable) {
        return nullptr;
    }
    // Rows of the table can be of different types, and the pay code is read through the carrier
    // type. The cast gives null for the other rows, which are passed over, and the first row with
    // a matching code wins.
    for (const auto& entry : m_pTable->GetEntries()) {
        const auto* carrierRow =
            dynamic_cast<const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE*>(entry.get());
        if (carrierRow && carrierRow->getPayCode() == productId) {
            return carrierRow;
        }
    }
    return nullptr;
}

// Starts a real payment, and only for a row the player cannot pay with the currency held: an
// affordable row answers false and belongs to ExecuteMerchandise. True means the payment was
// requested, not that it went through.
bool KQMerchandiseLogicImpl::BuyUsingChinaMobile(const std::string& name, engine::Object* target,
                                                 CarrierPurchaseCallback callback) {
    const MERCHANDISE_TABLE_ENTRY* row = RowNamed(name);
    if (!row || CanAffordMerchandise(*row)) {
        return false;
    }
    const auto* carrierRow = dynamic_cast<const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE*>(row);
    if (!carrierRow || carrierRow->getPayCode().empty()) {
        return false;
    }
    if (!target) {
        QorLog(2, "%s:%d, %s", "BuyUsingChinaMobile", __LINE__, "target should not be null");
        return false;
    }
    if (!callback) {
        QorLog(2, "%s:%d, %s", "BuyUsingChinaMobile", __LINE__, "action should not be null");
        return false;
    }
    // Target and callback are stored before the request, so they are in place even if a result
    // arrives while PurchaseIAPProduct is still running.
    m_pCarrierPurchaseTarget = engine::Rc<engine::Object>(target);
    m_kCarrierPurchaseCallback = std::move(callback);
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (!runtime) {
        QorLog(2, "KQMerchandiseLogic, no runtime to buy %s", carrierRow->getPayCode().c_str());
        return false;
    }
    runtime->PurchaseIAPProduct(carrierRow->getPayCode());
    return true;
}

const MERCHANDISE_TABLE_ENTRY* KQMerchandiseLogicImpl::RowNamed(const std::string& name) const {
    if (!m_pTable) {
        QorLog(2, "KQMerchandiseLogic, merchandise %s asked for before Init", name.c_str());
        return nullptr;
    }
    return m_pTable->GetMerchandiseEntryByName(name);
}

void KQMerchandiseLogicImpl::LogMerchandiseExecuted(const MERCHANDISE_TABLE_ENTRY& row) const {
    KQPlatformUtil::FlurryLogEvent("buy_" + row.m_strName, AnalyticsParameters());
}

// Dereferences m_pUserData without a check, so it may be called only after a check has refused
// missing player data, as both purchase paths do. Without a level callback the level is reported
// as -1.
std::map<std::string, std::string> KQMerchandiseLogicImpl::AnalyticsParameters() const {
    return KQPurchaseAnalytics::Parameters(*m_pUserData, kFruit, m_pUserData->GetFruitCount(),
                                           m_kPlayingLevelId ? m_kPlayingLevelId() : -1);
}
