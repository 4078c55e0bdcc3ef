#pragma once
// The weekend sale: a crystal store entry sold on the weekdays the server's configuration
// names, until midnight after the last of them. The runtime, the purchase messages, the world
// map and the sale dialog call it; the logic itself is the economy's.

#include <cstdint>

struct CRYSTAL_STORE_ENTRY;

class KQWeekendSaleLogic {
public:
    virtual ~KQWeekendSaleLogic() = default;

    // Refreshes what depends on the logged-in user (runtime): the sale end and the auto-show
    // flag are forgotten.
    virtual void InitWhenUserLogin() = 0;

    // The sale dialog may open by itself after the player ran out of lives.
    virtual bool CanAutoShowAfterNoHeart() const = 0;
    virtual void SetCanAutoShowAfterNoHeart(bool canShow) = 0;

    // Today is a sale day; the first such check fixes the sale end.
    virtual bool CheckDateCondition() = 0;
    // A sale day and the player is not in no-heart mode.
    virtual bool CheckPrecondition() = 0;
    // The weekend sale runs now (up to its end second included).
    virtual bool IsWeekendSaleEffective() = 0;
    // The sale may be offered now (before its end second).
    virtual bool TryTriggerWeekendSale() = 0;
    // Seconds to the sale end; -1 when it does not run.
    virtual int32_t GetCoolDownTime() = 0;
    // The crystal store entry sold as the sale; null when the store has none for it.
    virtual const CRYSTAL_STORE_ENTRY* GetCrystalStoreEntry() const = 0;
    // Starts the purchase of the sale's product; false, with nothing done, when the sale does
    // not run or has no entry.
    virtual bool Purchase() = 0;
    // Grants what the bought weekend sale holds besides its crystals.
    virtual void ExecutePurchaseReward() = 0;
};
