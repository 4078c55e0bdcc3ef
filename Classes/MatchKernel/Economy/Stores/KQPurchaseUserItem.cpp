/*
 * Sells an item of the running level: the item type picks the purchase type, the level's own item
 * answers the waiting time, and a finished purchase is passed back to the level. The level is used
 * without a null test, so the constructor needs a real one.
 */
#include "KQPurchaseUserItem.h"

#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"

KQPurchaseUserItem::KQPurchaseUserItem(std::shared_ptr<KQLevelRuntime> level, KQITEM_TYPES type)
    : IPurchaseItem(FromItemTypeToPurchaseType(type)),
      m_pLevel(std::move(level)),
      m_eItemType(type) {}

bool KQPurchaseUserItem::CanBeAvailableByTime() const {
    const std::shared_ptr<KQItem> item = GetLevelItem();
    // A negative number of seconds means that waiting brings no further item.
    return item && item->GetSecondsToNextCount() >= 0;
}

std::string KQPurchaseUserItem::GetNextAvailableTimeStr() const {
    const std::shared_ptr<KQItem> item = GetLevelItem();
    return item ? SecondsToLocalString(item->GetSecondsToNextCount()) : "";
}

void KQPurchaseUserItem::OnBought() {
    m_pLevel->OnPurchaseItem(m_eItemType);
}

std::shared_ptr<KQItem> KQPurchaseUserItem::GetLevelItem() const {
    return m_pLevel->GetItemByType(m_eItemType);
}
