#pragma once
// The merchandise logic: things bought with crystals or fruit (merchandise rows) and fruit
// bought with crystals. The runtime, the purchase messages, the level runtime and the store
// dialogs call it; the logic itself is the economy's.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Object;
}

class KQMerchandiseTable;
class KQRewardLogic;
class KQUserData;
struct MERCHANDISE_TABLE_ENTRY;

class KQMerchandiseLogic {
public:
    virtual ~KQMerchandiseLogic() = default;

    // Binds the logic to the user's progress record (runtime); false when it cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQMerchandiseTable> table,
                      std::shared_ptr<KQRewardLogic> rewardLogic) = 0;

    // A store purchase succeeded; true when it was merchandise and is now handled.
    virtual bool BuyMerchandisSucceed(const std::string& orderId, const std::string& productId,
                                      const std::string& text) = 0;
    // The same at the local completion of a purchase.
    virtual bool LocalBuyMerchandisSucceed(const std::string& orderId,
                                           const std::string& productId) = 0;

    // The player can pay the row's price now (a price below 1 never).
    virtual bool CanAffordMerchandise(const MERCHANDISE_TABLE_ENTRY& row) const = 0;
    // The same for the named row; false for an unknown name.
    virtual bool CanAffordMerchandise(const std::string& name) const = 0;
    // The named row is priced in crystals / in fruit; false for an unknown name.
    virtual bool IsChargeInCrystal(const std::string& name) const = 0;
    virtual bool IsChargeInFruit(const std::string& name) const = 0;
    // Charges the row's price in its currency.
    virtual void ExecutePrice(const MERCHANDISE_TABLE_ENTRY& row) = 0;
    // When the player can pay: charges the row and grants its reward ("five_moves" and "15s"
    // give the running level moves or seconds, "save_balloon" rescues its climbers), asks for
    // a holiday sale and reports the purchase. False, with nothing changed, when the player
    // cannot pay.
    virtual bool ExecuteMerchandise(const MERCHANDISE_TABLE_ENTRY& row) = 0;
    // The same for the named row; false for an unknown name.
    virtual bool ExecuteMerchandise(const std::string& name) = 0;
    // Buys the fruit-store pack of the id with crystals; false, with nothing changed, for an
    // unknown pack or when the player cannot pay.
    virtual bool BuyFruit(int32_t id) = 0;

    // Carrier billing. What to call on the buyer when its carrier purchase ends.
    using CarrierPurchaseCallback = std::function<void(engine::Object* target)>;
    // The first carrier row whose general pay code is the product id; null otherwise.
    virtual const MERCHANDISE_TABLE_ENTRY* GetMerchandisEntryByProductId(
        const std::string& productId) const = 0;
    // Buys the named row for cash when the player cannot pay it in crystals or fruit: keeps
    // the target and the callback (both must be given) and starts the store purchase of the
    // row's general pay code. False for an unknown name, an affordable row, a row without a
    // pay code or a missing target or callback.
    virtual bool BuyUsingChinaMobile(const std::string& name, engine::Object* target,
                                     CarrierPurchaseCallback callback) = 0;
};
