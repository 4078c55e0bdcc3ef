/*
 * Prices and sells one item type on the balloon level. The table price is scaled by the balloon
 * event's factor, and that scaled price is what the merchandise logic checks and charges. The
 * level hears of the purchase only after the charge went through, so a refused one does not reach
 * it.
 */
#include "KQPurchaseBalloonItem.h"

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQExecuteMerchandiseEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "libQorSDK/core/internal/QorLog.h"

KQPurchaseBalloonItem::KQPurchaseBalloonItem(std::shared_ptr<KQLevelRuntime> level,
                                             KQITEM_TYPES type)
    : IPurchaseItem(FromItemTypeToPurchaseTypeInBalloon(type)),
      m_pLevel(std::move(level)),
      m_eItemType(type) {}

int32_t KQPurchaseBalloonItem::GetPrice() const {
    const int32_t price = IPurchaseItem::GetPrice();
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQBalloonEventLogic> balloon =
        runtime ? runtime->GetBalloonEventLogic() : nullptr;
    if (!balloon) {
        QorLog(2, "KQPurchaseBalloonItem, no balloon event logic: item %d at the row's price",
               m_eItemType);
        return price;
    }
    // The cast drops the fraction, so the result rounds down: a price of 9 with a factor of 1.5
    // gives 13.5 and costs 13.
    return static_cast<int32_t>(static_cast<float>(price) *
                                balloon->GetItemPriceFactor(m_eItemType));
}

bool KQPurchaseBalloonItem::BuyItem() {
    const MERCHANDISE_TABLE_ENTRY* row = GetMerchandiseEntry();
    if (!row) {
        QorLog(2, "KQPurchaseBalloonItem, no merchandise %s to buy", GetMerchandiseName().c_str());
        return false;
    }
    // The scaled price goes into a copy, because the table's row is shared and has to keep its
    // base price for the next calculation.
    EXECUTE_MERCHANDISE_TABLE_ENTRY charged(*row);
    charged.SetPriceNumber(GetPrice());
    const std::shared_ptr<KQMerchandiseLogic> merchandise = GetMerchandiseLogic();
    if (!merchandise || !merchandise->ExecuteMerchandise(charged)) {
        return false;
    }
    LogItemPurchase();
    m_pLevel->OnPurchaseItem(m_eItemType);
    return true;
}
