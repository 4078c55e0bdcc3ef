/*
 * Covers the stock of items and boosts in the progress record, including the free use that a
 * used-up item regains after a time. Available stock is worked out from the stored count, the last
 * use time and the recovery seconds in the item table, so a case loads the first two and installs
 * the third before asking. Using and adding build on that same figure. One boost kind is kept as
 * an item, while the others tested have a map of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Fatal.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

// The three rows stand for the three recovery rules: 600 waits that many seconds, -1 never
// recovers, and 0 needs no wait.
constexpr const char* kItemRows = R"([
    {"item_type": 0, "name": "cell", "seconds_to_recover": 600},
    {"item_type": 1, "name": "row", "seconds_to_recover": -1},
    {"item_type": 2, "name": "type", "seconds_to_recover": 0}
])";

class KQUserDataItemsTest : public testing_support::UserDataFixture {
protected:
    // Item kind 0 with the count, last used the seconds ago; the item table in place.
    void loadEraseCell(int count, int64_t usedAgo) {
        // Kinds 1 and 2 get a count of 0 and a last use at time 0, so for them kNow seconds have
        // passed whatever usedAgo says.
        load(R"("items": {"0": {"iCount": )" + std::to_string(count) + R"(, "iLastUseTime": )" +
             std::to_string(kNow - usedAgo) +
             R"(}, "1": {"iCount": 0, "iLastUseTime": 0}, "2": {"iCount": 0, "iLastUseTime": 0}})");
        useItemTable(kItemRows);
    }
};

TEST_F(KQUserDataItemsTest, AUsedUpItemRecoversOneFreeUseAfterItsTime) {
    struct Case {
        KQITEM_TYPES kind;
        int count;
        int64_t usedAgo;
        int available;
    };
    // The wait must be exceeded, not just reached: 600 seconds after the last use gives 0 and 601
    // gives 1. A stored count of 2 is returned as it is, without an added free use. After kNow
    // seconds the row item still has none, while the type item has one.
    for (const Case& c : {Case{KQITEM_ERASE_CELL, 2, 0, 2}, Case{KQITEM_ERASE_CELL, 0, 600, 0},
                          Case{KQITEM_ERASE_CELL, 0, 601, 1}, Case{KQITEM_ERASE_ROW, 0, kNow, 0},
                          Case{KQITEM_ERASE_TYPE, 0, kNow, 1}, Case{KQITEM_PLUS_OBJECT, 0, 0, 0}}) {
        SCOPED_TRACE(c.kind);
        loadEraseCell(c.kind == KQITEM_ERASE_CELL ? c.count : 0, c.usedAgo);
        EXPECT_EQ(record->GetAvaiableItemCount(c.kind), c.available);
    }
}

TEST_F(KQUserDataItemsTest, WithoutAnItemTableNoFreeUseComesBack) {
    load(R"("items": {"0": {"iCount": 0, "iLastUseTime": 0}})");
    EXPECT_EQ(record->GetAvaiableItemCount(KQITEM_ERASE_CELL), 0);
}

TEST_F(KQUserDataItemsTest, UsingAFreeUseKeepsTheCountAtZeroAndRestartsItsTime) {
    loadEraseCell(0, 700);
    ASSERT_TRUE(record->UseItem(KQITEM_ERASE_CELL));
    // The free use was never part of the stored count, so taking it must not push the count to -1.
    // Restarting the time is what uses it up.
    EXPECT_EQ(member("items")["0"]["iCount"].asInt(), 0);
    EXPECT_EQ(record->GetLastUseTime(KQITEM_ERASE_CELL), kNow);
    EXPECT_EQ(record->GetAvaiableItemCount(KQITEM_ERASE_CELL), 0);
    EXPECT_EQ(crystalStoreLogic.triggers,
              (std::vector<KQHOLIDAY_EVENT_TRIGGER>{KQHOLIDAY_EVENT_TRIGGER_USE_ITEM}));
}

TEST_F(KQUserDataItemsTest, UsingACountedItemTakesOneAndNothingIsTakenWithoutStock) {
    loadEraseCell(2, 0);
    ASSERT_TRUE(record->UseItem(KQITEM_ERASE_CELL));
    EXPECT_EQ(record->GetAvaiableItemCount(KQITEM_ERASE_CELL), 1);

    // Loading starts the store count afresh, but the recorded triggers stay and have to be cleared
    // by hand.
    loadEraseCell(0, 10);
    crystalStoreLogic.triggers.clear();
    EXPECT_FALSE(record->UseItem(KQITEM_ERASE_CELL));
    EXPECT_EQ(store.storeCount(), 0);
    EXPECT_TRUE(crystalStoreLogic.triggers.empty());
}

TEST_F(KQUserDataItemsTest, AddingToAFreeUseThatCameBackCountsItToo) {
    loadEraseCell(0, 700);
    record->AddItemCount(KQITEM_ERASE_CELL, 2);
    // After 700 seconds the free use is back and is turned into stock, so 1 + 2 = 3. After 10
    // seconds there is none to keep, and the same call gives 2.
    EXPECT_EQ(record->GetAvaiableItemCount(KQITEM_ERASE_CELL), 3);

    loadEraseCell(0, 10);
    record->AddItemCount(KQITEM_ERASE_CELL, 2);
    EXPECT_EQ(record->GetAvaiableItemCount(KQITEM_ERASE_CELL), 2);

    record->AddItemCount(KQITEM_MAKE_HAPPY, 1);
    // The loaded items have no entry for this kind; adding creates one.
    EXPECT_EQ(member("items")["4"]["iCount"].asInt(), 1);
}

TEST_F(KQUserDataItemsTest, AddingNothingOrToANegativeCountIsFatal) {
    EXPECT_FATAL(record->AddItemCount(KQITEM_ERASE_CELL, 0), "Add count must be over zero!");
    load(R"("items": {"0": {"iCount": -1, "iLastUseTime": 0}})");
    EXPECT_FATAL(record->AddItemCount(KQITEM_ERASE_CELL, 1),
                 "After add item count, item count must be >= 0");
}

TEST_F(KQUserDataItemsTest, BoostKindOneIsTheEraseCellItem) {
    loadEraseCell(0, 10);
    record->AddBoostItem(KQBOOST_ITEM_ERASE_CELL);
    EXPECT_EQ(record->GetBoostItemCount(KQBOOST_ITEM_ERASE_CELL), 1);
    // The boost count reads the item's stock, but this kind cannot be spent through UseBoostItem,
    // which returns false and takes nothing.
    EXPECT_FALSE(record->UseBoostItem(KQBOOST_ITEM_ERASE_CELL));
    EXPECT_EQ(record->GetBoostItemCount(KQBOOST_ITEM_ERASE_CELL), 1);
    EXPECT_FALSE(member("BoostItems").isMember("1"));
}

TEST_F(KQUserDataItemsTest, OtherBoostsAreCountedInTheBoostMap) {
    EXPECT_EQ(record->GetBoostItemCount(KQBOOST_ITEM_PLUS15_SECONDS), 0);
    record->AddBoostItem(KQBOOST_ITEM_PLUS15_SECONDS);
    record->AddBoostItem(KQBOOST_ITEM_PLUS15_SECONDS);
    ASSERT_TRUE(record->UseBoostItem(KQBOOST_ITEM_PLUS15_SECONDS));
    // Two added and one used leave 1. The flag chooses which boost kind the level boost stands
    // for: true reaches the kind counted here, false a different one with no stock.
    EXPECT_EQ(
        record->GetBoostItemCountByLevelBoostItem(KQLEVEL_BOOSTITEM_EXTRA_MOVES_OR_TIME, true), 1);
    EXPECT_EQ(
        record->GetBoostItemCountByLevelBoostItem(KQLEVEL_BOOSTITEM_EXTRA_MOVES_OR_TIME, false), 0);
    // Stock is not checked for this kind, so the use succeeds and the count goes from no entry to
    // -1.
    ASSERT_TRUE(record->UseBoostItem(KQBOOST_ITEM_BOOMS));
    EXPECT_EQ(member("BoostItems")["2"]["iCount"].asInt(), -1);
}

}  // namespace
