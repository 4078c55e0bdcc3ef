/*
 * Makes the purchase offers and carries out the steps they share. An offer keeps only its purchase
 * type; the merchandise name, row, price and currency are looked up from that on each call,
 * through the runtime's current table. Buying runs the merchandise logic under that same name,
 * then the pricing log and the kind's after-effect.
 */
#include "IPurchaseItem.h"

#include "Classes/MatchKernel/Economy/Stores/KQPurchaseBalloonItem.h"
#include "Classes/MatchKernel/Economy/Stores/KQPurchaseBoostItem.h"
#include "Classes/MatchKernel/Economy/Stores/KQPurchaseUserItem.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "libQorSDK/core/internal/QorLog.h"

std::shared_ptr<IPurchaseItem> IPurchaseItem::MakePurchaseBostItem(
    std::shared_ptr<KQUserData> userData, KQBOOST_ITEM_TYPES type) {
    return std::make_shared<KQPurchaseBoostItem>(std::move(userData), type);
}

// Returns null both without a level, which is logged, and on a week event level, which is not, so
// callers must test the result.
std::shared_ptr<IPurchaseItem> IPurchaseItem::MakePurchaseUserItem(
    std::shared_ptr<KQLevelRuntime> level, KQITEM_TYPES type) {
    if (!level) {
        QorLog(2, "MakePurchaseUserItem, no level to buy item %d in", type);
        return nullptr;
    }
    // Tested before the week event, so a level that is both would still sell the balloon kind.
    if (level->IsBalloonEventLevel()) {
        return std::make_shared<KQPurchaseBalloonItem>(std::move(level), type);
    }
    if (level->IsWeekEventLevel()) {
        return nullptr;
    }
    return std::make_shared<KQPurchaseUserItem>(std::move(level), type);
}

// Converts the booster to its purchase type first, so the name comes from the same lookup as
// `GetMerchandiseName` and no offer has to be made.
std::string IPurchaseItem::MapBoostItemTypeToMerchandise(KQBOOST_ITEM_TYPES type) {
    return GetPurchaseMerchandiseName(FromBoostItemTypeToPurchaseType(type));
}

std::string IPurchaseItem::GetMerchandiseName() const {
    return GetPurchaseMerchandiseName(m_eType);
}

const KQPurchaseEntryUIConfig* IPurchaseItem::GetEntryUIConfig() const {
    return GetPurchaseEntryUIConfig(m_eType);
}

const MERCHANDISE_TABLE_ENTRY* IPurchaseItem::GetMerchandiseEntry() const {
    // The runtime and its table may each be absent; either case gives null, just like an unknown
    // name. The raw row pointer does not keep the table alive, so it should not be held for long.
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQMerchandiseTable> table =
        runtime ? runtime->GetMerchandiseTable() : nullptr;
    return table ? table->GetMerchandiseEntryByName(GetMerchandiseName()) : nullptr;
}

int32_t IPurchaseItem::GetPrice() const {
    const MERCHANDISE_TABLE_ENTRY* row = GetMerchandiseEntry();
    if (!row) {
        QorLog(2, "%s:%d, %s", "GetPrice", __LINE__, "merchandise entry must be valid!");
        return 0;
    }
    return row->GetPrice();
}

int32_t IPurchaseItem::GetMoneyTypeInCharge() const {
    const MERCHANDISE_TABLE_ENTRY* row = GetMerchandiseEntry();
    // The price type is compared as exact text; any other spelling counts as `kMoneyOther`.
    if (row && row->m_strPriceType == "crystal") {
        return kMoneyCrystal;
    }
    if (row && row->m_strPriceType == "fruit") {
        return kMoneyFruit;
    }
    return kMoneyOther;
}

bool IPurchaseItem::BuyItem() {
    const std::shared_ptr<KQMerchandiseLogic> merchandise = GetMerchandiseLogic();
    // Nothing is logged and no after-effect runs unless the merchandise logic reports success.
    // `OnBought` comes last, so an override can rely on the item having been paid for.
    if (!merchandise || !merchandise->ExecuteMerchandise(GetMerchandiseName())) {
        return false;
    }
    LogItemPurchase();
    OnBought();
    return true;
}

std::string IPurchaseItem::GetPurchaseCCBFile() const {
    return "PurchaseLayer.ccbi";
}

std::shared_ptr<KQMerchandiseLogic> IPurchaseItem::GetMerchandiseLogic() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    std::shared_ptr<KQMerchandiseLogic> logic = runtime ? runtime->GetMerchandiseLogic() : nullptr;
    if (!logic) {
        QorLog(2, "IPurchaseItem, no merchandise logic to buy with");
    }
    return logic;
}

void IPurchaseItem::LogItemPurchase() {
    // Without a pricing helper the log is skipped and the purchase still counts.
    if (const std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::GetInstance()) {
        pricing->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_ITEM, true);
    }
}
