/*
 * Checks which crystal store entry the starter pack sells and how many crystals it gives in total.
 * The table's variant selects a position in the player's store entries, and the bonus reward's
 * crystals are added to those of the entry found there. Table and entries are swapped beneath the
 * same logic object, so the tests also show what Init fixes and what later calls look up again.
 */
#include "Classes/MatchKernel/Economy/Stores/KQStarterPackLogicImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackTable.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::LogCapture;

class KQStarterPackLogicImplTest : public testing_support::UserDataFixture {
protected:
    // The starter-pack table of the rows, and store entries of 10, 20, ... crystals.
    void useTable(const std::string& rows, int entries) {
        // The logic shares this table object, so a reload changes what it reads without building
        // new logic. The entries are replaced too, so only the latest call decides how many there
        // are.
        installPackage({{"tables/starter_pack.json", R"({"objects": )" + rows + "}"}});
        ASSERT_TRUE(table->Load("tables/starter_pack.json"));
        crystalStoreLogic.entries.clear();
        for (int i = 1; i <= entries; ++i) {
            CRYSTAL_STORE_ENTRY entry("pack_" + std::to_string(i));
            entry.m_iCrystalNum = i * 10;
            crystalStoreLogic.entries.push_back(entry);
        }
    }

    std::shared_ptr<KQStarterPackTable> table = std::make_shared<KQStarterPackTable>();
    // The bonus reward 212 grants 15 crystals; no other reward row exists.
    KQStarterPackLogicImpl logic{table, [](int32_t id) { return id == 212 ? 15 : 0; }};
};

// The variant picks the store entry: 2 the seventh, 5 the second, any other the first.
TEST_F(KQStarterPackLogicImplTest, TheVariantPicksTheEntryAndTheBonusAddsToItsCrystals) {
    struct Case {
        int variant;
        const char* product;
        int total;
    };
    // Variant 2 sells pack_7 with 70 crystals, and the bonus of 15 makes 85. The second row, whose
    // crystal_store is 5, never affects the result.
    for (const Case& c : {Case{2, "pack_7", 85}, Case{5, "pack_2", 35}, Case{1, "pack_1", 25},
                          Case{3, "pack_1", 25}}) {
        SCOPED_TRACE(c.variant);
        useTable(R"([{"id": 1, "crystal_store": )" + std::to_string(c.variant) +
                     R"(, "crystal_reward_id": 212}, {"id": 2, "crystal_store": 5}])",
                 8);

        // The same logic object serves every case, so Init must replace the variant, the entry and
        // the bonus left by the previous one.
        EXPECT_TRUE(logic.Init());
        EXPECT_EQ(logic.m_iVariant, c.variant);
        EXPECT_EQ(logic.GetRewardId(), 212);
        EXPECT_EQ(logic.m_iBonusCrystals, 15);
        ASSERT_NE(logic.GetCrystalStoreEntry(), nullptr);
        EXPECT_EQ(logic.GetCrystalStoreEntry()->m_strProductId, c.product);
        EXPECT_EQ(logic.GetCrystalTotal(), c.total);
    }
}

TEST_F(KQStarterPackLogicImplTest, AnEmptyTableSellsTheFirstEntryWithoutBonus) {
    useTable("[]", 3);

    EXPECT_TRUE(logic.Init());
    EXPECT_EQ(logic.m_iVariant, 1);
    EXPECT_EQ(logic.m_iEntryIndex, 0);
    EXPECT_EQ(logic.GetCrystalTotal(), 10);
}

// A variant past the player's entries falls back to the first entry for good.
TEST_F(KQStarterPackLogicImplTest, AVariantPastTheEntriesSellsTheFirstForGood) {
    useTable(R"([{"id": 1, "crystal_store": 2, "crystal_reward_id": 99}])", 4);

    EXPECT_TRUE(logic.Init());
    // Variant 2 wants the seventh entry, but only four exist.
    EXPECT_EQ(logic.GetCrystalStoreEntry()->m_strProductId, "pack_1");
    EXPECT_EQ(logic.GetCrystalTotal(), 10);  // the bonus row is missing
    // Now a seventh entry exists, but Init isn't called again, so the index stays at 0.
    useTable(R"([{"id": 1, "crystal_store": 2, "crystal_reward_id": 99}])", 8);
    EXPECT_EQ(logic.GetCrystalStoreEntry()->m_strProductId, "pack_1");
    EXPECT_EQ(logic.m_iEntryIndex, 0);

    // The entry is looked up in the store on each call, so even index 0 gives null once the store
    // is empty.
    crystalStoreLogic.entries.clear();
    EXPECT_EQ(logic.GetCrystalStoreEntry(), nullptr);
}

TEST_F(KQStarterPackLogicImplTest, TheTableLogsUnknownIdsAndAnEmptyTable) {
    useTable(R"([{"id": 4, "crystal_store": 2}, {"id": 4, "crystal_store": 5}, "bad"])", 1);
    // Three array elements leave a size of 2. For the repeated id 4 the later row wins, so the
    // lookup returns 5.
    EXPECT_EQ(table->getSize(), 2);
    EXPECT_EQ(table->getMaxId(), 4);
    EXPECT_EQ(table->GetEntryByID(4)->m_iCrystalStore, 5);
    LogCapture log;
    EXPECT_EQ(table->GetEntryByID(3), nullptr);
    EXPECT_TRUE(log.contains("Invalid Starter Pack entry id: 3", 2));

    // Loading replaces the earlier rows, so id 4 is gone. An empty table logs its own message
    // instead of the one for an invalid id.
    useTable("[]", 1);
    EXPECT_EQ(table->GetEntryByID(4), nullptr);
    EXPECT_TRUE(log.contains("Starter Pack Table is used before initialized", 2));
}

}  // namespace
