#pragma once
// The offer to buy one used-up item or booster: which merchandise row sells it, what it costs
// now and in which currency, which confirmation dialog shows it, and what a successful purchase
// does. The in-level item bar and the pre-level dialog make them; the purchase dialogs show
// and buy them.
//
//   std::shared_ptr<IPurchaseItem> offer = IPurchaseItem::MakePurchaseUserItem(level, type);
//   if (offer && offer->BuyItem()) { ... }

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Economy/Stores/KQPurchaseType.h"
#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"

class KQLevelRuntime;
class KQMerchandiseLogic;
class KQUserData;
struct MERCHANDISE_TABLE_ENTRY;

class IPurchaseItem {
public:
    // The currencies of GetMoneyTypeInCharge.
    static constexpr int32_t kMoneyCrystal = 0;
    static constexpr int32_t kMoneyFruit = 1;
    static constexpr int32_t kMoneyOther = 3;

    // A booster bought before a level.
    static std::shared_ptr<IPurchaseItem> MakePurchaseBostItem(std::shared_ptr<KQUserData> userData,
                                                               KQBOOST_ITEM_TYPES type);
    // An item bought during the level: the balloon kind on a balloon level, nothing on a
    // tournament level (items are not sold there), the plain kind otherwise.
    static std::shared_ptr<IPurchaseItem> MakePurchaseUserItem(
        std::shared_ptr<KQLevelRuntime> level, KQITEM_TYPES type);
    // The merchandise name that sells the booster.
    static std::string MapBoostItemTypeToMerchandise(KQBOOST_ITEM_TYPES type);

    explicit IPurchaseItem(KQPurchaseType type) : m_eType(type) {}
    virtual ~IPurchaseItem() = default;
    IPurchaseItem(const IPurchaseItem&) = delete;
    IPurchaseItem& operator=(const IPurchaseItem&) = delete;

    // Whether the thing also comes back by itself over time, and the wait for it as text.
    virtual bool CanBeAvailableByTime() const = 0;
    virtual std::string GetNextAvailableTimeStr() const = 0;
    // kMoneyCrystal, kMoneyFruit, or kMoneyOther (also without a merchandise row).
    virtual int32_t GetMoneyTypeInCharge() const;
    // The row's price now (after the pricing scripts); 0, logged, without the row.
    virtual int32_t GetPrice() const;
    // The row of the merchandise name; null when the table has none.
    virtual const MERCHANDISE_TABLE_ENTRY* GetMerchandiseEntry() const;
    // Charges the row and grants it (false, nothing changed, when it cannot be paid), tells
    // the item pricing script of the purchase, then applies the kind's after-effect.
    virtual bool BuyItem();
    // The scene file of the confirmation dialog.
    virtual std::string GetPurchaseCCBFile() const;

    KQPurchaseType GetPurchaseType() const { return m_eType; }
    std::string GetMerchandiseName() const;
    const KQPurchaseEntryUIConfig* GetEntryUIConfig() const;

protected:
    // The runtime's merchandise logic; null, logged, without one.
    static std::shared_ptr<KQMerchandiseLogic> GetMerchandiseLogic();
    // Tells the item pricing script that a purchase happened.
    static void LogItemPurchase();
    // The after-effect of a successful purchase.
    virtual void OnBought() {}

private:
    KQPurchaseType m_eType;
};
