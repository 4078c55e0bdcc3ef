#pragma once
// A reward logic that notes what it is asked in its journal ("KQRewardLogic::Init",
// "KQRewardLogic::ExecuteReward <id>") and grants as the test says.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeRewardLogic : public KQRewardLogic {
public:
    explicit FakeRewardLogic(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}

    bool Init(std::shared_ptr<KQUserData>, std::shared_ptr<KQRewardTable>) override {
        journal->push_back("KQRewardLogic::Init");
        return true;
    }
    void InitWhenUserLogin() override { journal->push_back("KQRewardLogic::InitWhenUserLogin"); }
    // Every reward is enabled but disabledRewards and none refreshes daily but dailyRewards.
    std::shared_ptr<KQRewardTable> GetTable() const override { return table; }
    bool IsRewardEnabled(int32_t rewardId) const override {
        return !disabledRewards.contains(rewardId);
    }
    // "KQRewardLogic::IsCampaignRewardEnabled <id> <campaign>"; answers campaignEnabled for
    // an enabled reward.
    bool IsCampaignRewardEnabled(int32_t rewardId, int32_t campaignValue) const override {
        journal->push_back("KQRewardLogic::IsCampaignRewardEnabled " + std::to_string(rewardId) +
                           " " + std::to_string(campaignValue));
        return campaignEnabled && IsRewardEnabled(rewardId);
    }
    bool CheckIsDailyReward(int32_t rewardId) const override {
        return dailyRewards.contains(rewardId);
    }
    // The parts the test gives the reward; none for another.
    std::vector<int32_t> FlattenEntryId(int32_t rewardId) const override {
        const auto found = parts.find(rewardId);
        return found != parts.end() ? found->second : std::vector<int32_t>{};
    }
    std::vector<REWARD_TABLE_ENTRY> GetFlattenEntries(int32_t) const override { return {}; }
    // Each grant answers granted and is noted: "KQRewardLogic::ExecuteReward <id>",
    // "KQRewardLogic::ExecuteRewardAndPopUp <id>", "KQRewardLogic::ExecuteCampaignRewardAndPopUp
    // <id> <campaign>". A grant with the table copies the table's row of the id as the first
    // row granted.
    bool ExecuteReward(int32_t rewardId, std::vector<REWARD_TABLE_ENTRY>&) override {
        return ExecuteReward(rewardId, nullptr);
    }
    bool ExecuteReward(int32_t rewardId, REWARD_TABLE_ENTRY* firstGranted) override {
        journal->push_back("KQRewardLogic::ExecuteReward " + std::to_string(rewardId));
        const REWARD_TABLE_ENTRY* row = table ? table->GetRewardById(rewardId) : nullptr;
        if (granted && firstGranted && row) {
            *firstGranted = *row;
        }
        return granted;
    }
    bool ExecuteRewardAndPopUp(int32_t rewardId) override {
        journal->push_back("KQRewardLogic::ExecuteRewardAndPopUp " + std::to_string(rewardId));
        return granted;
    }
    bool ExecuteCampaignRewardAndPopUp(int32_t rewardId, int32_t campaignId) override {
        journal->push_back("KQRewardLogic::ExecuteCampaignRewardAndPopUp " +
                           std::to_string(rewardId) + " " + std::to_string(campaignId));
        return granted;
    }

    std::shared_ptr<CallJournal> journal;
    bool granted = true;
    bool campaignEnabled = true;
    std::set<int32_t> disabledRewards;
    std::set<int32_t> dailyRewards;
    // Null: no table.
    std::shared_ptr<KQRewardTable> table;
    std::map<int32_t, std::vector<int32_t>> parts;
};

}  // namespace testing_support
