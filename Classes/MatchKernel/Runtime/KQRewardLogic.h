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
    // Grants the reward of the reward-table id; whether it was granted. The pop-up form also
    // dispatches one pop-up reward event per granted entry.
    virtual bool ExecuteReward(int32_t rewardId) = 0;
    virtual bool ExecuteRewardAndPopUp(int32_t rewardId) = 0;
};
