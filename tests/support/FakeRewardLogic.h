#pragma once
// A reward logic that notes what it is asked in its journal ("KQRewardLogic::Init",
// "KQRewardLogic::ExecuteReward <id>") and grants as the test says.

#include <memory>
#include <string>
#include <utility>

#include "Classes/MatchKernel/Runtime/KQRewardLogic.h"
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
    // Answers granted.
    bool ExecuteReward(int32_t rewardId, REWARD_TABLE_ENTRY*) override {
        journal->push_back("KQRewardLogic::ExecuteReward " + std::to_string(rewardId));
        return granted;
    }

    std::shared_ptr<CallJournal> journal;
    bool granted = true;
};

}  // namespace testing_support
