#pragma once
// Grants rewards by reward-table id: expands combined rows, leaves out rows whose grant limit
// is reached, merges equal grants, applies each through the handler of its target kind and
// counts the grant in the player data.
//
//   std::vector<REWARD_TABLE_ENTRY> granted;
//   if (logic->ExecuteReward(201, granted)) ...

#include <cstdint>
#include <memory>
#include <vector>

struct REWARD_TABLE_ENTRY;
class KQRewardTable;
struct REWARD_TABLE_ENTRY;
class KQUserData;

class KQRewardLogic {
public:
    virtual ~KQRewardLogic() = default;
    // Binds the logic to the user's progress record and lets the record reset the counts of
    // daily rewards on a new date; false when it cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQRewardTable> table) = 0;
    // Registers the handlers of the target kinds.
    virtual void InitWhenUserLogin() = 0;
    virtual std::shared_ptr<KQRewardTable> GetTable() const = 0;

    // Whether the reward may still be granted (its count limit); false for an unknown id.
    virtual bool IsRewardEnabled(int32_t rewardId) const = 0;
    // The same with the campaign's own limit as well.
    virtual bool IsCampaignRewardEnabled(int32_t rewardId, int32_t campaignId) const = 0;
    // The row exists and refreshes each day.
    virtual bool CheckIsDailyReward(int32_t rewardId) const = 0;

    // The ids the reward stands for, combinations expanded (a "combine_or" draws anew on each
    // call); empty for an unknown id.
    virtual std::vector<int32_t> FlattenEntryId(int32_t rewardId) const = 0;
    // The rows a grant of the reward would apply: enabled members only, equal grants merged.
    virtual std::vector<REWARD_TABLE_ENTRY> GetFlattenEntries(int32_t rewardId) const = 0;

    // Grants the reward; the rows applied go to granted. The grant is counted even when
    // nothing was applied. True when something was.
    virtual bool ExecuteReward(int32_t rewardId, std::vector<REWARD_TABLE_ENTRY>& granted) = 0;
    // The same; the first row applied is copied to firstGranted when one is given.
    virtual bool ExecuteReward(int32_t rewardId, REWARD_TABLE_ENTRY* firstGranted) = 0;
    // Grants the reward and raises one pop-up reward event per row applied.
    virtual bool ExecuteRewardAndPopUp(int32_t rewardId) = 0;
    // The same, then counts the grant for the campaign.
    virtual bool ExecuteCampaignRewardAndPopUp(int32_t rewardId, int32_t campaignId) = 0;
};
