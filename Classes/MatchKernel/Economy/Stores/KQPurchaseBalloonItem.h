#pragma once
// An item bought on the balloon level: the row's price grows with each purchase of the type
// in this play (the balloon event's price factor), and the purchase is charged at that price.

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"

class KQPurchaseBalloonItem : public IPurchaseItem {
public:
    KQPurchaseBalloonItem(std::shared_ptr<KQLevelRuntime> level, KQITEM_TYPES type);

    bool CanBeAvailableByTime() const override { return false; }
    std::string GetNextAvailableTimeStr() const override { return ""; }
    // The row's price times the balloon event's factor for the type, truncated.
    int32_t GetPrice() const override;
    // Charges a copy of the row at GetPrice (false without the row or when it cannot be paid),
    // then tells the item pricing script and the level.
    bool BuyItem() override;
    std::string GetPurchaseCCBFile() const override { return "PurchaseBalloonLayer.ccbi"; }

private:
    std::shared_ptr<KQLevelRuntime> m_pLevel;
    KQITEM_TYPES m_eItemType;
};
