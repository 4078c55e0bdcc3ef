// Booster items on the world progress record: counted, used and regained on a fixed clock,
// and the balloon-event stock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemBalloonEvent.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/BoardBuilder.h"
#include "support/Runtime/UserDataFixture.h"

using testing_support::BuildBoard;
using testing_support::FakeLevelRuntime;
using testing_support::TestBoard;

namespace {

// The world record on the fixed clock with the item table in the runtime, and a board.
class KQItemUserDataTest : public testing_support::UserDataFixture {
protected:
    // The base set-up has to run first, because the record, the clock and the runtime that takes
    // the item table come from it. The controller is initialised last since it needs both the
    // level and the finished board map, and a failure there stops the test before an item can be
    // used on the board.
    void SetUp() override {
        UserDataFixture::SetUp();
        useItemTable(R"([
            {"item_type": 0, "name": "cell", "seconds_to_recover": 600},
            {"item_type": 1, "name": "row", "seconds_to_recover": -1}
        ])");
        board = BuildBoard({"1 2 3", "4 5 6", "2 3 1"}, level);
        level->controller = KQCellMapController::Create();
        ASSERT_TRUE(level->controller->Init(level, board.map));
    }

    // Wires an item the way the tests need it: bound to the shared level and record, with its
    // table row looked up by type. The type therefore needs a row in the table given in SetUp,
    // which has rows for 0 and 1.
    std::shared_ptr<KQItem> Item(KQITEM_TYPES type) {
        std::shared_ptr<KQItem> item = KQItem::Create(type);
        item->Init(level, record, true, runtime.itemTable->GetEntryByID(type));
        return item;
    }

    std::shared_ptr<FakeLevelRuntime> level = std::make_shared<FakeLevelRuntime>();
    TestBoard board;
};

}  // namespace

TEST_F(KQItemUserDataTest, AUsedUpItemRegainsAFreeUseOnceItsTimeHasPassed) {
    record->SetItemCount(KQITEM_ERASE_CELL, 1);
    const std::shared_ptr<KQItem> item = Item(KQITEM_ERASE_CELL);
    EXPECT_EQ(item->GetCount(), 1);

    ASSERT_EQ(item->Use({0, 0})->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(item->GetCount(), 0);
    EXPECT_EQ(record->GetLastUseTime(KQITEM_ERASE_CELL), kNow);
    // The wait runs from the last use, so with the clock still at kNow the whole 600 seconds of
    // the table row are left.
    EXPECT_EQ(item->GetSecondsToNextCount(), 600);
    EXPECT_EQ(item->Use({1, 0}), KQItemUseResult::GenFailResult());

    clock.Advance(100);
    EXPECT_EQ(item->GetSecondsToNextCount(), 500);
    clock.Advance(500);
    // 100 + 500 = 600 seconds have passed and the wait reads 0, yet the use is not back: the
    // regain needs more than the full time, so it comes at second 601.
    EXPECT_EQ(item->GetCount(), 0);
    EXPECT_EQ(item->GetSecondsToNextCount(), 0);

    clock.Advance(1);
    EXPECT_EQ(item->GetCount(), 1);
    EXPECT_EQ(item->GetSecondsToNextCount(), 0);
    ASSERT_EQ(item->Use({1, 0})->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(item->GetCount(), 0);
    // The new wait starts at the second use, at kNow + 601, and is again the full 600 seconds.
    EXPECT_EQ(item->GetSecondsToNextCount(), 600);
    // The refused use in between is not counted, which leaves the two that succeeded.
    EXPECT_EQ(level->GetItemUsed(KQITEM_ERASE_CELL), 2);
}

TEST_F(KQItemUserDataTest, AnItemWithoutRecoveryStaysUsedUp) {
    record->SetItemCount(KQITEM_ERASE_ROW, 1);
    const std::shared_ptr<KQItem> item = Item(KQITEM_ERASE_ROW);
    ASSERT_EQ(item->Use({0, 1})->m_iResult, KQITEM_USE_SUCCESS);
    // Far longer than the 600 seconds of the cell item, so the recovery value of -1 in the row's
    // entry is what keeps the count at 0.
    clock.Advance(100000);
    EXPECT_EQ(item->GetCount(), 0);
    EXPECT_EQ(item->Use({0, 1}), KQItemUseResult::GenFailResult());
}

TEST_F(KQItemUserDataTest, BalloonItemsSpendTheMainRecordsBalloonStock) {
    // A record read from a text without balloon items holds one of each kind.
    record->SetItemCount(KQITEM_ERASE_ROW, 4);
    // The wrapper is built from an ordinary row item but reads another stock: the ordinary count
    // is 4 while the wrapper reports 1.
    KQItemBalloonEvent item(Item(KQITEM_ERASE_ROW));
    EXPECT_EQ(item.GetCount(), 1);
    EXPECT_EQ(item.GetSecondsToNextCount(), 0);
    // Taken as a baseline, because the set-up above may have written to the store already.
    const int writes = store.storeCount();

    ASSERT_EQ(item.Use({0, 2})->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(record->GetBalloonAvailableItemCount(KQITEM_ERASE_ROW), 0);
    EXPECT_EQ(store.storeCount(), writes + 1);
    EXPECT_EQ(item.GetCount(), 0);
    // This does not come from the item table, where the row item has -1. The wrapper answers 0
    // while there is stock and 10000 once it is gone.
    EXPECT_EQ(item.GetSecondsToNextCount(), 10000);
    EXPECT_EQ(item.Use({0, 2}), KQItemUseResult::GenFailResult());

    // The use left the ordinary stock, the other kinds of balloon item and the level's count of
    // used items as they were.
    EXPECT_EQ(record->GetAvaiableItemCount(KQITEM_ERASE_ROW), 4);
    EXPECT_EQ(record->GetBalloonAvailableItemCount(KQITEM_ERASE_CELL), 1);
    EXPECT_EQ(level->GetItemUsed(KQITEM_ERASE_ROW), 0);
}

TEST_F(KQItemUserDataTest, UsingABalloonItemOfAKindWithoutStockKeepsItAtZero) {
    load(R"("BalloonItems": [2, 1, 1, 1])");
    // The list holds no 0, so this 0 comes from a kind that the list has no entry for.
    EXPECT_EQ(record->GetBalloonAvailableItemCount(KQITEM_MAKE_HAPPY), 0);
    EXPECT_TRUE(record->UseBalloonItem(KQITEM_MAKE_HAPPY));
    EXPECT_EQ(record->GetBalloonAvailableItemCount(KQITEM_MAKE_HAPPY), 0);
    EXPECT_TRUE(record->UseBalloonItem(KQITEM_ERASE_CELL));
    EXPECT_TRUE(record->UseBalloonItem(KQITEM_ERASE_CELL));
    // Three uses are more than any number in the list, so the last one meets an empty stock; it
    // still reports true and the count stops at 0 instead of going negative.
    EXPECT_TRUE(record->UseBalloonItem(KQITEM_ERASE_CELL));
    EXPECT_EQ(record->GetBalloonAvailableItemCount(KQITEM_ERASE_CELL), 0);
}
