/*
 * Checks the offer members of the player record: how their states are read, when changes are
 * stored, and which crystal store entry each offer stands for. Entries are found by position in
 * the store logic's list that SetUp fills, so the order of that list matters to the tests. A
 * lookup that finds no entry returns null and logs why.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;

class KQUserDataOffersTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        // The exclusive offer is looked up at place 2, and the special offers at the place given
        // by SpecialOfferIndex, here 1 or 3.
        crystalStoreLogic.entries = {
            CRYSTAL_STORE_ENTRY("crystal_10"), CRYSTAL_STORE_ENTRY("special_1"),
            CRYSTAL_STORE_ENTRY("exclusive"), CRYSTAL_STORE_ENTRY("special_3")};
    }

    static std::string productOf(const CRYSTAL_STORE_ENTRY* entry) {
        // Turning null into text lets a failed lookup show as a readable mismatch instead of a
        // crash.
        return entry ? entry->m_strProductId : "(none)";
    }
};

TEST_F(KQUserDataOffersTest, TheOfferStatesAreReadFromTheirMembers) {
    EXPECT_FALSE(record->GetBuyingSpecialOfferNow());
    EXPECT_FALSE(record->IsWeekendSalePurchase());
    EXPECT_FALSE(record->IsStarterPackEffective());
    EXPECT_FALSE(record->IsStarterPackPurchase());

    // The numbers 1 and 2 are read as true for these members, so they need not be stored as
    // booleans.
    load(R"("BuyingSpecialOfferNow": 1, "WeekendSalePurchase": true,
            "m_bStarterPackEffective": true, "m_bStarterPackPurchase": 2)");
    EXPECT_TRUE(record->GetBuyingSpecialOfferNow());
    EXPECT_TRUE(record->IsWeekendSalePurchase());
    EXPECT_TRUE(record->IsStarterPackEffective());
    EXPECT_TRUE(record->IsStarterPackPurchase());

    // Only state 2 counts as effective; 1 is still short of it.
    for (const auto& [state, effective] : {std::pair{0, false}, {1, false}, {2, true}}) {
        load(R"("ExclusiveOfferState": )" + std::to_string(state));
        EXPECT_EQ(record->IsExclusiveOfferEffective(), effective) << "state " << state;
    }
}

TEST_F(KQUserDataOffersTest, TheBuyingFlagsAreStoredWhenTheyChange) {
    record->SetBuyingSpecialOfferNow(true);
    record->SetWeekendSalePurchase(true);
    EXPECT_EQ(member("BuyingSpecialOfferNow"), JsonOf("true"));
    EXPECT_EQ(member("WeekendSalePurchase"), JsonOf("true"));
    EXPECT_EQ(store.storeCount(), 2);

    // Setting the value it already has is no change, so the count stays at 2.
    record->SetWeekendSalePurchase(true);
    EXPECT_EQ(store.storeCount(), 2);
    record->SetBuyingSpecialOfferNow(false);
    EXPECT_FALSE(record->GetBuyingSpecialOfferNow());
    EXPECT_EQ(store.storeCount(), 3);
}

TEST_F(KQUserDataOffersTest, TheOffersAreSoldAsTheStoreEntriesAtTheirPlaces) {
    load(R"("SpecialOfferIndex": 3)");
    EXPECT_EQ(productOf(record->GetSpecialOfferCrystalStoreEntry()), "special_3");
    EXPECT_EQ(productOf(record->GetExclusiveOfferCrystalStoreEntry()), "exclusive");
    load(R"("SpecialOfferIndex": 1)");
    EXPECT_EQ(productOf(record->GetSpecialOfferCrystalStoreEntry()), "special_1");
}

TEST_F(KQUserDataOffersTest, AnEntryOutsideTheStoreIsNoneAndLogged) {
    LogCapture log;
    // With four entries the last place is 3, so 4 is the first index past the end and -1 lies
    // before the start.
    for (int index : {4, -1}) {
        load(R"("SpecialOfferIndex": )" + std::to_string(index));
        EXPECT_EQ(record->GetSpecialOfferCrystalStoreEntry(), nullptr) << index;
        EXPECT_TRUE(log.contains("GetSpecialOfferCrystalStoreEntry, no crystal store entry " +
                                     std::to_string(index) + " of 4",
                                 2));
    }

    // Cutting the list to two entries leaves place 2 just outside it, so the fixed place of the
    // exclusive offer needs the same range check as a stored index.
    crystalStoreLogic.entries.resize(2);
    EXPECT_EQ(record->GetExclusiveOfferCrystalStoreEntry(), nullptr);
    EXPECT_TRUE(log.contains("no crystal store entry 2 of 2", 2));

    // A missing store logic is told apart from a missing entry by its own message.
    runtime.crystalStoreLogic = nullptr;
    EXPECT_EQ(record->GetExclusiveOfferCrystalStoreEntry(), nullptr);
    EXPECT_TRUE(log.contains("GetExclusiveOfferCrystalStoreEntry, no crystal store logic", 2));
}

}  // namespace
