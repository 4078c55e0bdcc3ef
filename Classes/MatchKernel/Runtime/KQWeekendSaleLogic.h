#pragma once
// The weekend sale. Only what the purchase messages call is declared here; the sale comes with
// the economy.

class KQWeekendSaleLogic {
public:
    virtual ~KQWeekendSaleLogic() = default;

    // Refreshes what depends on the logged-in user (runtime).
    virtual void InitWhenUserLogin() = 0;

    // The weekend sale runs now.
    virtual bool IsWeekendSaleEffective() const = 0;
    // Grants what the bought weekend sale holds besides its crystals.
    virtual void ExecutePurchaseReward() = 0;
};
