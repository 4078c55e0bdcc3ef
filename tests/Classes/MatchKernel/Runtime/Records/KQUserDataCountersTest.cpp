/*
 * Covers the introductions, medals and reward grants kept in the progress record. A case calls the
 * record, then checks the outcome through its getters, the JSON member holding the data, or the
 * number of stores. A call that is ignored shows up as a store count that did not move.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/JsonOf.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::JsonOf;
using KQUserDataCountersTest = testing_support::UserDataFixture;

TEST_F(KQUserDataCountersTest, IntroductionsAreASet) {
    record->SetIntroTriggered(4);
    // The repeated 4 adds nothing, so three entries remain, and the whole list costs a single
    // store.
    record->SetIntroTriggered(std::vector<int32_t>{9, 4, 2});
    EXPECT_TRUE(record->GetIntroTriggered(9));
    EXPECT_FALSE(record->GetIntroTriggered(3));
    EXPECT_EQ(record->GetIntroShownCount(), 3);
    EXPECT_EQ(member("introIsShowed"), JsonOf("[2, 4, 9]"));
    EXPECT_EQ(store.storeCount(), 2);
}

TEST_F(KQUserDataCountersTest, MedalsCountOnlyForTheThreeIndexes) {
    record->IncreaseMedalNum(2);
    record->IncreaseMedalNum(2);
    record->IncreaseMedalNum(3);
    // Indexes 3 and -1 lie outside 0 to 2 and are dropped without a store, which leaves the two
    // stores of the valid calls.
    record->IncreaseMedalNum(-1);
    EXPECT_EQ(record->GetMedalNum(2), 2);
    EXPECT_EQ(record->GetMedalNum(3), 0);
    EXPECT_EQ(member("medal"), JsonOf("[0, 0, 2]"));
    EXPECT_EQ(store.storeCount(), 2);
}

TEST_F(KQUserDataCountersTest, RewardGrantsAreCountedPerRewardAndPerCampaign) {
    EXPECT_EQ(record->GetRewardCount(16), 0);
    record->AddRewardCount(16);
    record->AddRewardCount(16);
    record->AddCampaignRewardCount(7, 3);
    EXPECT_EQ(record->GetRewardCount(16), 2);
    EXPECT_EQ(record->GetCampaignRewardCount(7, 3), 1);
    // Reading a pair that has no entry gives 0 and creates none, as the JSON check of the campaign
    // map confirms.
    EXPECT_EQ(record->GetCampaignRewardCount(7, 4), 0);
    EXPECT_EQ(member("RewardItems"), JsonOf(R"({"16": {"iCount": 2}})"));
    EXPECT_EQ(member("CampaignRewardItems"), JsonOf(R"({"7,3": {"iCount": 1}})"));
}

}  // namespace
