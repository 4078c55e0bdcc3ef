#pragma once
// An item bought during a level. Items that come back over time say how long that takes.

#include <memory>
#include <string>

#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"

class KQItem;

class KQPurchaseUserItem : public IPurchaseItem {
public:
    KQPurchaseUserItem(std::shared_ptr<KQLevelRuntime> level, KQITEM_TYPES type);

    // The level's item of the type recovers over time (its seconds to the next count are 0
    // or more).
    bool CanBeAvailableByTime() const override;
    // Those seconds as text; empty when the level has no such item.
    std::string GetNextAvailableTimeStr() const override;

protected:
    void OnBought() override;

private:
    std::shared_ptr<KQItem> GetLevelItem() const;

    std::shared_ptr<KQLevelRuntime> m_pLevel;
    KQITEM_TYPES m_eItemType;
};
