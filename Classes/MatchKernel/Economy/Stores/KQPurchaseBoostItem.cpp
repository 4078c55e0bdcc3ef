/*
 * Picks the purchase type for the base class from the booster, and once bought sets a flag in the
 * shared player record for KQBOOST_ITEM_ERASE_CELL alone.
 */
#include "KQPurchaseBoostItem.h"

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

KQPurchaseBoostItem::KQPurchaseBoostItem(std::shared_ptr<KQUserData> userData,
                                         KQBOOST_ITEM_TYPES type)
    : IPurchaseItem(FromBoostItemTypeToPurchaseType(type)),
      m_pUserData(std::move(userData)),
      m_eBoostType(type) {}

void KQPurchaseBoostItem::OnBought() {
    if (m_eBoostType != KQBOOST_ITEM_ERASE_CELL) {
        return;
    }
    // Tested after the type, so other boosters need no record.
    if (!m_pUserData) {
        QorLog(2, "KQPurchaseBoostItem, no player record to note the bought booster in");
        return;
    }
    m_pUserData->SetBuyClampBeforeLevel(true);
}
