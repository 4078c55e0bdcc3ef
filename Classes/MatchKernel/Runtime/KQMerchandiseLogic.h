#pragma once
// The merchandise logic (things bought with crystals or in the store). Only what the runtime, the
// purchase messages and the level runtime call is declared here; the logic comes with the economy.

#include <memory>
#include <string>

class KQMerchandiseTable;
class KQRewardLogic;
class KQUserData;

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
    // Pays the merchandise row's own price and applies its effect ("five_moves" and "15s" give
    // the running level moves or seconds, "save_balloon" rescues its climbers); false when it
    // cannot.
    virtual bool ExecuteMerchandise(const std::string& name) = 0;
};
