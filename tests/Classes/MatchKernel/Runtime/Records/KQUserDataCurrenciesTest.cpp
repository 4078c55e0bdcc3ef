/*
 * Checks how crystals, fruit and moongrass change in the progress record, and in which order a
 * change is stored and announced. The fixture logs raised events as pairs whose second number is
 * the count of stores made by then, so one comparison proves both the event and its place relative
 * to the write. The order differs between the calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using KQUserDataCurrenciesTest = testing_support::UserDataFixture;
using Raised = testing_support::RaisedEvent;

TEST_F(KQUserDataCurrenciesTest, SettingCrystalsStoresFirstThenSaysWhichWayTheyWent) {
    // The record starts with 20 crystals, so this changes nothing and neither stores nor
    // announces.
    record->SetCrystalCount(20);
    EXPECT_EQ(store.storeCount(), 0);
    EXPECT_TRUE(events.empty());

    record->SetCrystalCount(45);
    record->SetCrystalCount(5);
    EXPECT_EQ(record->GetCrystalCount(), 5);
    EXPECT_EQ(events, (std::vector<Raised>{{4, 1}, {5, 2}}));
}

TEST_F(KQUserDataCurrenciesTest, SpendingCrystalsCountsThemAndStoresAfterTheEvent) {
    record->DecreaseCrystal(8);
    EXPECT_EQ(record->GetCrystalCount(), 12);
    EXPECT_EQ(member("CrystalUsed").asInt(), 8);
    // The event comes before the store here, unlike in SetCrystalCount: 0 stores when it is
    // raised, 1 afterwards.
    EXPECT_EQ(events, (std::vector<Raised>{{5, 0}}));
    EXPECT_EQ(store.storeCount(), 1);
}

TEST_F(KQUserDataCurrenciesTest, CrystalSourcesAreCountedApartFromTheCount) {
    record->IncreaseRewardCrystal(3);
    record->IncreaseMailCrystal(4);
    record->IncreaseIAPCrystal(5);
    EXPECT_EQ(member("RewardCrystal").asInt(), 3);
    EXPECT_EQ(member("MailCrystal").asInt(), 4);
    EXPECT_EQ(member("IAPCrystal").asInt(), 5);
    EXPECT_EQ(record->GetCrystalCount(), 20);
    EXPECT_EQ(store.storeCount(), 3);
}

TEST_F(KQUserDataCurrenciesTest, EverySettingOfFruitIsAnnouncedButWrittenOnlyWhenChanged) {
    record->SetFruitCount(0);
    record->SetFruitCount(60);
    EXPECT_EQ(record->GetFruitCount(), 60);
    // The first call changes nothing but is still announced; the second is announced before its
    // write, so both pairs carry 0.
    EXPECT_EQ(events, (std::vector<Raised>{{3, 0}, {3, 0}}));
    EXPECT_EQ(store.storeCount(), 1);
}

TEST_F(KQUserDataCurrenciesTest, MoongrassIsSetSpentAndGainedWithoutEvents) {
    record->SetMoongrassCount(10);
    record->DecreaseMoongrass(4);
    record->IncreaseMoongrass(7);
    EXPECT_EQ(record->GetMoongrassCount(), 13);
    // The used total grows by the 4 spent and is not lowered by the later gain of 7.
    EXPECT_EQ(member("MoongrassUsed").asInt(), 4);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(store.storeCount(), 3);
}

}  // namespace
