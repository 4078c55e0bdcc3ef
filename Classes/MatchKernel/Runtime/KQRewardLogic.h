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
    // The reward id is known, below its count limit and, for a campaign reward, below its
    // limit for the campaign value.
    virtual bool IsCampaignRewardEnabled(int32_t rewardId, int32_t campaignValue) const = 0;
};
