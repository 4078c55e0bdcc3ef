// Booster items used on hand-made boards, with a user data that counts only items and a
// fixed clock.
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemBalloonEvent.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemWeekEvent.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/JsonOf.h"
#include "support/Data/RecordPositions.h"
#include "support/FakeClock.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeUserData.h"

using testing_support::BuildBoard;
using testing_support::FakeClock;
using testing_support::FakeLevelRuntime;
using testing_support::FakeUserData;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::TestBoard;

namespace {

using Indexes = std::vector<KQCELLINDEX>;
using ResultPtr = std::shared_ptr<const KQItemUseResult>;

// The time the fake clock starts at, and so the last use time expected when a test has not
// advanced it.
constexpr int64_t kNow = 1700000000;

// The type must be that of the item the row is given to, because Init treats any other as fatal.
std::shared_ptr<const KQITEM_ENTRY> EntryOf(KQITEM_TYPES type, int32_t secondsToRecover = 600) {
    auto entry = std::make_shared<KQITEM_ENTRY>();
    entry->m_iItemType = type;
    entry->m_strName = "item";
    entry->m_iSecondsToRecover = secondsToRecover;
    return entry;
}

class KQItemTest : public ::testing::Test {
protected:
    // The board on the level, with its controller.
    void Build(const std::vector<std::string>& rows) {
        // The board comes first, as the controller is initialized with the level and the map of
        // that board.
        board = BuildBoard(rows, level);
        level->controller = KQCellMapController::Create();
        // ASSERT in a helper returns from the helper only, so a test would still run on after a
        // failure here.
        ASSERT_TRUE(level->controller->Init(level, board.map));
    }

    // An enabled item of the type with the stock given.
    std::shared_ptr<KQItem> Item(KQITEM_TYPES type, int32_t stock = 1) {
        // The stock lives in the user data shared by the whole test, not in the item. Calling this
        // again for the same type overwrites the stock for items made earlier too.
        userData->itemCounts[type] = stock;
        std::shared_ptr<KQItem> item = KQItem::Create(type);
        item->Init(level, userData, true, EntryOf(type));
        return item;
    }

    // Nothing was taken from the stock of the type, and no use counted.
    void ExpectNothingConsumed(KQITEM_TYPES type, int32_t stock) {
        // The list of used items must be empty for every type, so this check fails after any
        // successful use in the same test that went through the user data.
        EXPECT_EQ(userData->itemCounts[type], stock);
        EXPECT_TRUE(userData->usedItems.empty());
        EXPECT_EQ(level->GetItemUsed(type), 0);
    }

    // Declared first, so the fixed time is set before the level and user data are made and lasts
    // until they are gone.
    FakeClock clock{kNow};
    std::shared_ptr<FakeLevelRuntime> level = std::make_shared<FakeLevelRuntime>();
    std::shared_ptr<FakeUserData> userData = std::make_shared<FakeUserData>();
    TestBoard board;
};

}  // namespace

TEST_F(KQItemTest, CreateMakesTheKindOfEachType) {
    // Indexed by the type number, so the order must follow the enum: the three erasing items need
    // a target, the last two do not.
    const std::vector<bool> needsTarget = {true, true, true, false, false};
    for (KQITEM_TYPES type : {KQITEM_ERASE_CELL, KQITEM_ERASE_ROW, KQITEM_ERASE_TYPE,
                              KQITEM_PLUS_OBJECT, KQITEM_MAKE_HAPPY}) {
        SCOPED_TRACE(type);
        const std::shared_ptr<KQItem> item = KQItem::Create(type);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetType(), type);
        EXPECT_EQ(item->IsNeedUseTarget(), needsTarget[type]);
        EXPECT_FALSE(item->IsWeekEventItem());
        EXPECT_FALSE(item->IsBalloonEventItem());
    }
    // There is no item for KQITEM_NONE or for a number outside the enum; callers get null and must
    // check for it.
    EXPECT_EQ(KQItem::Create(KQITEM_NONE), nullptr);
    EXPECT_EQ(KQItem::Create(static_cast<KQITEM_TYPES>(-1)), nullptr);
}

TEST_F(KQItemTest, EraseCellErasesTheTappedObjectAndTakesOneUse) {
    Build({"1 2 3", "4 5 6", "2 3 1"});
    // Fetched before the use, because the object leaves the board when it is erased. The first
    // number is the column and the second the row, so (1, 2) is the 3 in the middle of the bottom
    // row.
    const std::shared_ptr<KQObject> tapped = board.object(1, 2);
    const std::shared_ptr<KQItem> item = Item(KQITEM_ERASE_CELL, 2);

    const ResultPtr result = item->Use({1, 2});

    EXPECT_EQ(result->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(result->m_iItemType, KQITEM_ERASE_CELL);
    ASSERT_TRUE(result->m_pStep);
    // For an item that erases squares, both members hold the same step. Items that change objects
    // in place leave m_pCellStep null.
    EXPECT_EQ(result->m_pCellStep, result->m_pStep);
    EXPECT_EQ(result->m_aCells, (Indexes{{1, 2}}));
    // The erased objects come in groups: here one group, with the tapped object first in it.
    ASSERT_EQ(result->m_pStep->GetErasedObjects().size(), 1u);
    EXPECT_EQ(result->m_pStep->GetErasedObjects()[0][0].m_pObject, tapped);
    // A success updates three records: the stock goes from 2 to 1, the last use time is set from
    // the clock, and the level counts one use.
    EXPECT_EQ(userData->itemCounts[KQITEM_ERASE_CELL], 1);
    EXPECT_EQ(userData->lastUseTimes[KQITEM_ERASE_CELL], kNow);
    EXPECT_EQ(level->GetItemUsed(KQITEM_ERASE_CELL), 1);
    // Erasing counts as a step of the level; adding to objects or calming them does not, as later
    // tests show.
    EXPECT_EQ(level->GetCurStep(), 1);
    EXPECT_EQ(level->leftMoves, 0);
}

TEST_F(KQItemTest, EraseRowAnswersTheSquaresOfItsErasedObjects) {
    Build({"1 2 3", "4 5 6", "2 3 1"});
    const std::shared_ptr<KQItem> item = Item(KQITEM_ERASE_ROW);

    // Column 0 of row 1 is tapped, and the whole row 4 5 6 is erased.
    const ResultPtr result = item->Use({0, 1});

    ASSERT_EQ(result->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(result->m_iItemType, KQITEM_ERASE_ROW);
    EXPECT_EQ(result->m_pCellStep, result->m_pStep);
    // The squares are listed from left to right. Erasing items report squares here and leave
    // m_aObjects empty, while the items that change objects do the reverse.
    EXPECT_EQ(result->m_aCells, (Indexes{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(result->m_aObjects.empty());
    EXPECT_EQ(userData->usedItems, std::vector<KQITEM_TYPES>{KQITEM_ERASE_ROW});
    EXPECT_EQ(level->GetCurStep(), 1);
}

TEST_F(KQItemTest, EraseTypeErasesThePiecesOfTheTappedType) {
    Build({"1 2 1", "4 5 6", "2 1 3"});
    const std::shared_ptr<KQItem> item = Item(KQITEM_ERASE_TYPE);

    // The tapped square in the top right corner holds a 1, so the three pieces of type 1 go: two
    // in the top row and one at the bottom.
    const ResultPtr result = item->Use({2, 0});

    ASSERT_EQ(result->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(result->m_iItemType, KQITEM_ERASE_TYPE);
    Indexes cells = result->m_aCells;
    // Sorted so that the test does not depend on the order of erasing. The index type sorts by row
    // before column, which is why {2, 0} comes before {1, 2}.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (Indexes{{0, 0}, {2, 0}, {1, 2}}));
    // The level is fed once for each erased piece of type 1.
    EXPECT_EQ(level->FeedCount(1), 3);
    EXPECT_EQ(level->GetItemUsed(KQITEM_ERASE_TYPE), 1);
}

TEST_F(KQItemTest, PlusObjectScoresTheCalmTargetsWithoutCountingAStep) {
    // Makes type 3 the one target. The board has four pieces of it, but the one marked 3a in the
    // middle is angry.
    level->targetTypes = {{3, false}};
    Build({"3 2 3", "4 3a 6", "2 1 3"});
    const std::shared_ptr<KQObject> first = board.object(0, 0);
    const std::shared_ptr<KQItem> item = Item(KQITEM_PLUS_OBJECT);

    // The tapped square only has to be on the board: the item works on all calm targets, not just
    // the one at (0, 0).
    const ResultPtr result = item->Use({0, 0});

    ASSERT_EQ(result->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(result->m_iItemType, KQITEM_PLUS_OBJECT);
    ASSERT_TRUE(result->m_pStep);
    EXPECT_EQ(result->m_pCellStep, nullptr);
    EXPECT_TRUE(result->m_aCells.empty());
    // The angry piece at (1, 1) is passed over, leaving three.
    EXPECT_EQ(PositionsOf(result->m_aObjects), (Indexes{{0, 0}, {2, 0}, {2, 2}}));
    // The result refers to the object on the board itself, so the plus count read below is that of
    // the live piece.
    EXPECT_EQ(result->m_aObjects[0].m_pObject, first);
    EXPECT_EQ(first->GetAsNormal()->GetPlusCount(), 1);
    // The use is counted, yet the step number stays 0.
    EXPECT_EQ(level->GetItemUsed(KQITEM_PLUS_OBJECT), 1);
    EXPECT_EQ(level->GetCurStep(), 0);
}

TEST_F(KQItemTest, MakeHappyCalmsTheAngryObjects) {
    Build({"3a 2 3", "4 3a 6", "2 1 3"});
    // Kept to show that the piece itself is calmed and not replaced by another.
    const std::shared_ptr<KQObject> angry = board.object(1, 1);
    const std::shared_ptr<KQItem> item = Item(KQITEM_MAKE_HAPPY);

    // The tapped piece is already calm. Both angry ones are still found, so the tap does not
    // choose what is calmed.
    const ResultPtr result = item->Use({2, 2});

    ASSERT_EQ(result->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(result->m_iItemType, KQITEM_MAKE_HAPPY);
    EXPECT_EQ(result->m_pCellStep, nullptr);
    EXPECT_EQ(PositionsOf(result->m_aObjects), (Indexes{{0, 0}, {1, 1}}));
    EXPECT_FALSE(angry->IsAngry());
    EXPECT_EQ(userData->usedItems, std::vector<KQITEM_TYPES>{KQITEM_MAKE_HAPPY});
    EXPECT_EQ(level->GetCurStep(), 0);
}

TEST_F(KQItemTest, UsesThatCannotHappenAnswerTheSharedFailureAndConsumeNothing) {
    // The underscore leaves the square at (1, 1) empty.
    Build({"1 2 3", "4 _ 6", "2 3 1"});
    struct Case {
        const char* name;
        KQITEM_TYPES type;
        int32_t stock;
        KQCELLINDEX cell;
    };
    // Each case has one reason to fail. The first taps a good square with no stock, and the others
    // have one in stock. On this 3 by 3 board the valid numbers are 0 to 2, so 3 and -1 test both
    // edges. Plus object and make happy need no target, but they too refuse a square off the
    // board.
    const std::vector<Case> cases = {
        {"no stock", KQITEM_ERASE_CELL, 0, {0, 0}},
        {"left of the board", KQITEM_ERASE_ROW, 1, {-1, 0}},
        {"above the board", KQITEM_ERASE_CELL, 1, {0, -1}},
        {"right of the board", KQITEM_ERASE_CELL, 1, {3, 0}},
        {"below the board", KQITEM_ERASE_ROW, 1, {0, 3}},
        {"plus object off the board", KQITEM_PLUS_OBJECT, 1, {0, 5}},
        {"make happy off the board", KQITEM_MAKE_HAPPY, 1, {-2, 1}},
        {"erase type on an empty square", KQITEM_ERASE_TYPE, 1, {1, 1}},
        {"erase cell on an empty square", KQITEM_ERASE_CELL, 1, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<KQItem> item = Item(c.type, c.stock);

        const ResultPtr result = item->Use(c.cell);

        // Compared by pointer: every refusal returns the same shared result, whose type is
        // KQITEM_NONE and not that of the item. The caller has to remember which item it tried.
        EXPECT_EQ(result, KQItemUseResult::GenFailResult());
        EXPECT_EQ(result->m_iResult, KQITEM_USE_FAILURE);
        EXPECT_EQ(result->m_iItemType, KQITEM_NONE);
        EXPECT_EQ(result->m_pStep, nullptr);
        // The stock is taken only once the board has done something, so a tap on an empty square
        // costs nothing.
        ExpectNothingConsumed(c.type, c.stock);
    }
    // Checked after the loop, so it covers all the cases together.
    EXPECT_TRUE(level->fedObjects.empty());
}

TEST_F(KQItemTest, AnItemWhoseLevelIsGoneCannotBeUsed) {
    Build({"1 2", "3 4"});
    const std::shared_ptr<KQItem> item = Item(KQITEM_ERASE_CELL);
    // The controller, the level and the board are all let go. The item does not keep its level
    // alive, so from here on it has none.
    level->controller.reset();
    level.reset();
    board = TestBoard();

    LogCapture capture;
    EXPECT_FALSE(item->CanUse({0, 0}));
    EXPECT_EQ(item->Use({0, 0}), KQItemUseResult::GenFailResult());
    EXPECT_EQ(item->GetLevel(), nullptr);
    // Two lines for the three calls above, so asking for the level alone need not log.
    EXPECT_EQ(capture.texts().size(), 2u);
    // The user data outlives the level, and its stock is untouched.
    EXPECT_EQ(userData->itemCounts[KQITEM_ERASE_CELL], 1);
}

TEST_F(KQItemTest, SecondsToTheNextUseRunFromTheLastUse) {
    Build({"1 2", "3 4"});
    const std::shared_ptr<KQItem> item = Item(KQITEM_ERASE_CELL, 1);
    EXPECT_EQ(item->GetTotalRecoverSeconds(), 600);
    // While there is stock there is nothing to wait for, whatever the recovery time of the row.
    EXPECT_EQ(item->GetSecondsToNextCount(), 0);

    // Spends the only one in stock, which starts the wait at the full 600 seconds.
    ASSERT_EQ(item->Use({0, 0})->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(item->GetCount(), 0);
    EXPECT_EQ(item->GetSecondsToNextCount(), 600);
    // The wait is the recovery time less the time since the last use: 600 - 100 = 500.
    clock.Advance(100);
    EXPECT_EQ(item->GetSecondsToNextCount(), 500);

    // Never used: no time has passed.
    const std::shared_ptr<KQItem> unused = Item(KQITEM_ERASE_ROW, 0);
    EXPECT_EQ(unused->GetSecondsToNextCount(), 600);
}

TEST_F(KQItemTest, JsonCarriesTypeRowAndEnabledFlag) {
    Build({"1 2", "3 4"});
    const std::shared_ptr<KQItem> item = KQItem::Create(KQITEM_ERASE_ROW);
    const std::shared_ptr<const KQITEM_ENTRY> entry = EntryOf(KQITEM_ERASE_ROW, 900);
    item->Init(level, userData, true, entry);
    // 1 is the number of KQITEM_ERASE_ROW; the table row is nested below as its own JSON.
    EXPECT_EQ(item->toJSON()["m_iType"], 1);
    EXPECT_EQ(item->toJSON()["m_pItemEntry"], entry->toJSON());
    EXPECT_EQ(item->toJSON()["m_bEnabled"], true);

    // Only the enabled flag is given here, and the type stays as it was.
    item->Parse(JsonOf(R"({"m_bEnabled": false})"));
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_EQ(item->GetType(), KQITEM_ERASE_ROW);
    // A null value is accepted and changes nothing, so the flag stays false.
    item->Parse(Json::Value());
    EXPECT_FALSE(item->IsEnabled());

    LogCapture capture;
    // An array is refused with one line. The true inside it must not reach the flag.
    item->Parse(JsonOf("[true]"));
    EXPECT_EQ(capture.texts().size(), 1u);
    EXPECT_FALSE(item->IsEnabled());
}

TEST_F(KQItemTest, MissingUserDataRowOrConsumptionIsFatal) {
    Build({"1 2", "3 4"});
    const std::shared_ptr<KQItem> item = KQItem::Create(KQITEM_ERASE_CELL);
    // Create alone gives an item without user data, so Init has to run before the count is read.
    EXPECT_FATAL(item->GetCount(), "User data must be valid!");
    EXPECT_FATAL(item->Init(level, nullptr, true, EntryOf(KQITEM_ERASE_CELL)),
                 "User data must be valid!");
    // The row describes another type than the item, which Init rejects.
    EXPECT_FATAL(item->Init(level, userData, true, EntryOf(KQITEM_ERASE_ROW)),
                 "Invalid item entry");

    // Init does accept a null row; it becomes fatal when the recovery time is asked for.
    item->Init(level, userData, true, nullptr);
    EXPECT_FATAL(item->GetTotalRecoverSeconds(), "Item entry must be valid!");

    userData->itemCounts[KQITEM_ERASE_CELL] = 1;
    // The stock says the item can be used, but the user data then refuses to take it. By that
    // point the board has been changed, so this is fatal and not an ordinary failure result.
    userData->refuseUse = true;
    EXPECT_FATAL(item->Use({0, 0}), "Use Item From UserData Must Be Succeed!!!");
}

TEST_F(KQItemTest, WeekEventItemSpendsItsOwnCount) {
    Build({"1 2 3", "4 5 6", "2 3 1"});
    // The wrapped item has 5 in the player's stock, while the event item gets a count of 2 of its
    // own. Different numbers show which of them is spent.
    const std::shared_ptr<KQItem> inner = Item(KQITEM_ERASE_CELL, 5);
    KQItemWeekEvent item(inner, 2);
    EXPECT_TRUE(item.IsWeekEventItem());
    EXPECT_FALSE(item.IsBalloonEventItem());
    EXPECT_EQ(item.GetType(), KQITEM_ERASE_CELL);
    EXPECT_TRUE(item.IsNeedUseTarget());
    EXPECT_TRUE(item.IsEnabled());
    EXPECT_EQ(item.GetLevel(), level);
    EXPECT_EQ(item.GetUserData(), userData);
    // Type, target need, level and user data match the wrapped item, but the recovery time is a
    // fixed 10000 and not the 600 of the row.
    EXPECT_EQ(item.GetTotalRecoverSeconds(), 10000);
    EXPECT_EQ(item.GetSecondsToNextCount(), 0);

    // The count goes from 2 to 1 to 0. The third tap is on a valid square and is refused for want
    // of count alone, after which the wait reads 10000 in place of 0.
    EXPECT_EQ(item.Use({0, 0})->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(item.Use({1, 0})->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(item.GetCount(), 0);
    EXPECT_EQ(item.Use({2, 0}), KQItemUseResult::GenFailResult());
    EXPECT_EQ(item.GetSecondsToNextCount(), 10000);

    // The player's own stock and the level's use counts are not touched.
    ExpectNothingConsumed(KQITEM_ERASE_CELL, 5);
}

TEST_F(KQItemTest, WeekEventItemKeepsItsCountWhenTheBoardHasNothingToDo) {
    Build({"1 _", "3 4"});
    // The wrapped item has a stock of 0, so the success below proves that only the event's own
    // count matters.
    KQItemWeekEvent item(Item(KQITEM_ERASE_TYPE, 0), 1);
    // The tapped square is empty, so nothing can be erased and the count stays at 1 for the next
    // tap.
    EXPECT_EQ(item.Use({1, 0}), KQItemUseResult::GenFailResult());
    EXPECT_EQ(item.GetCount(), 1);
    EXPECT_EQ(item.Use({0, 0})->m_iResult, KQITEM_USE_SUCCESS);
    EXPECT_EQ(item.GetCount(), 0);
}

TEST_F(KQItemTest, BalloonEventItemHasNoStockOutsideTheMainRecord) {
    Build({"1 2", "3 4"});
    // The wrapped item has 3 in stock, yet the balloon item reports 0 and refuses the use, so that
    // stock is neither shown nor spent.
    KQItemBalloonEvent item(Item(KQITEM_ERASE_ROW, 3));
    EXPECT_TRUE(item.IsBalloonEventItem());
    EXPECT_FALSE(item.IsWeekEventItem());
    EXPECT_EQ(item.GetType(), KQITEM_ERASE_ROW);
    EXPECT_EQ(item.GetCount(), 0);
    EXPECT_EQ(item.GetSecondsToNextCount(), 10000);
    EXPECT_EQ(item.GetTotalRecoverSeconds(), 10000);
    EXPECT_EQ(item.Use({0, 0}), KQItemUseResult::GenFailResult());
    ExpectNothingConsumed(KQITEM_ERASE_ROW, 3);
}
