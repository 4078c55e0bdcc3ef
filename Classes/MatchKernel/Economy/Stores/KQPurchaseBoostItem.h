#pragma once
// A booster bought in the pre-level dialog. Buying the one-eliminate booster notes in the
// player record that it was bought before the level.

#include <memory>
#include <string>

#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"

class KQPurchaseBoostItem : public IPurchaseItem {
public:
    KQPurchaseBoostItem(std::shared_ptr<KQUserData> userData, KQBOOST_ITEM_TYPES type);

    bool CanBeAvailableByTime() const override { return false; }
    std::string GetNextAvailableTimeStr() const override { return ""; }

protected:
    void OnBought() override;

private:
    std::shared_ptr<KQUserData> m_pUserData;
    KQBOOST_ITEM_TYPES m_eBoostType;
};
