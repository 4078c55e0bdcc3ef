#pragma once
// Reward execution by reward-table id. Only what the runtime calls is declared here; the
// logic comes with the economy.

#include <cstdint>
#include <memory>

class KQRewardTable;
struct REWARD_TABLE_ENTRY;
class KQUserData;

class KQRewardLogic {
public:
    virtual ~KQRewardLogic() = default;
    // Binds the logic to the user's progress record; false when it cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQRewardTable> table) = 0;
    // Refreshes what depends on the logged-in user.
    virtual void InitWhenUserLogin() = 0;
    // Grants the reward of the id; when something was granted and a row is given, the first
    // granted row is copied into it. Whether anything was granted.
    virtual bool ExecuteReward(int32_t rewardId, REWARD_TABLE_ENTRY* grantedRow) = 0;
};
