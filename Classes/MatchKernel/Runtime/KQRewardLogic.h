#pragma once
// Reward execution by reward-table id. Only what the runtime calls is declared here; the
// logic comes with the economy.

#include <cstdint>
#include <memory>

class KQRewardTable;
class KQUserData;

class KQRewardLogic {
public:
    virtual ~KQRewardLogic() = default;
    // Binds the logic to the user's progress record; false when it cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQRewardTable> table) = 0;
    // Refreshes what depends on the logged-in user.
    virtual void InitWhenUserLogin() = 0;
    virtual std::shared_ptr<KQRewardTable> GetTable() const = 0;
    // Whether the reward may still be granted (its count limit); false for an unknown id.
    virtual bool IsRewardEnabled(int32_t rewardId) const = 0;
    // The row exists and refreshes each day.
    virtual bool CheckIsDailyReward(int32_t rewardId) const = 0;
};
