/*
 * Checks how items and boosters are sold: the level or the booster type picks the kind of
 * purchase, its merchandise name finds a table row, and the row gives currency and price. Buying
 * goes through the fake runtime's merchandise logic, whose answer the tests set; only a successful
 * charge may be passed on to the level, the balloon event or the player's record. A shared journal
 * keeps the calls of the merchandise logic and the balloon event in one order.
 */
#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"

#include <gtest/gtest.h>

#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonLevelRuntime.h"
#include "Classes/MatchKernel/Economy/Events/KQEventLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "support/Economy/FakeEventLogics.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelEndFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeBalloonEventLogic;
using testing_support::LevelEndFixture;
using testing_support::LogCapture;

// A level of the kind that notes the items bought in it.
template <typename Level>
class Buying : public Level {
public:
    void OnPurchaseItem(KQITEM_TYPES type) override {
        // The real level handles the purchase first, so the test class adds its note without
        // replacing any behaviour.
        Level::OnPurchaseItem(type);
        bought.push_back(type);
    }
    std::vector<KQITEM_TYPES> bought;
};

// Merchandise rows of the kinds bought here, over the fake runtime's merchandise logic.
class IPurchaseItemTest : public LevelEndFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first; the runtime then gets this fixture's record and
        // balloon logic, so purchases act on objects the tests can inspect.
        LevelEndFixture::SetUp();
        runtime.userData = record;
        runtime.balloonEventLogic = balloon;
        // The rows left out matter too: the tests rely on there being none for "all_add_one" and
        // "line_eliminate_in_balloon".
        addRow("one_eliminate", "crystal", 9);
        addRow("line_eliminate", "fruit", 5);
        addRow("type_eliminate", "coupon", 3);
        addRow("five_moves_preparing", "crystal", 20);
        addRow("one_eliminate_preparing", "crystal", 30);
        addRow("one_eliminate_in_balloon", "crystal", 9);
    }

    void addRow(const char* name, const char* priceType, int32_t price) {
        auto row = std::make_unique<MERCHANDISE_TABLE_ENTRY>();
        row->m_strName = name;
        row->m_strPriceType = priceType;
        row->m_iPriceNumber = price;
        // The table takes ownership of the row, so the pointer must not be used after this.
        runtime.merchandiseTable->AddEntry(std::move(row));
    }

    // Must stay above balloon, whose initializer uses it: members are initialized in the order
    // they are declared.
    std::shared_ptr<CallJournal> journal = runtime.journal;
    std::shared_ptr<FakeBalloonEventLogic> balloon =
        std::make_shared<FakeBalloonEventLogic>(journal);
};

TEST_F(IPurchaseItemTest, ALevelsItemIsSoldAsItsKindAndNeverOnATournamentLevel) {
    const auto plain =
        IPurchaseItem::MakePurchaseUserItem(KQLevelRuntime::Create(), KQITEM_ERASE_ROW);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetPurchaseType(), KQPURCHASE_LINE_ELIMINATE);
    EXPECT_EQ(plain->GetPurchaseCCBFile(), "PurchaseLayer.ccbi");

    // The level decides the dialog, while the kind depends on the item: this one is sold as the
    // plain one-eliminate, whereas KQITEM_ERASE_CELL in a balloon level has a kind of its own.
    const auto inBalloon =
        IPurchaseItem::MakePurchaseUserItem(KQBalloonLevelRuntime::Create(), KQITEM_MAKE_HAPPY);
    ASSERT_NE(inBalloon, nullptr);
    EXPECT_EQ(inBalloon->GetPurchaseType(), KQPURCHASE_ONE_ELIMINATE);
    EXPECT_EQ(inBalloon->GetPurchaseCCBFile(), "PurchaseBalloonLayer.ccbi");
    EXPECT_FALSE(inBalloon->CanBeAvailableByTime());
    EXPECT_EQ(inBalloon->GetNextAvailableTimeStr(), "");

    // An event level gives no item at all, so callers have to check for null before using the
    // result.
    for (const KQITEM_TYPES type : {KQITEM_ERASE_CELL, KQITEM_ERASE_ROW, KQITEM_MAKE_HAPPY}) {
        EXPECT_EQ(IPurchaseItem::MakePurchaseUserItem(KQEventLevelRuntime::Create(), type),
                  nullptr);
    }
    LogCapture log;
    EXPECT_EQ(IPurchaseItem::MakePurchaseUserItem(nullptr, KQITEM_ERASE_ROW), nullptr);
    // The 1 in the message is the number of KQITEM_ERASE_ROW.
    EXPECT_TRUE(log.contains("no level to buy item 1 in", 2));
}

TEST_F(IPurchaseItemTest, TheCurrencyAndPriceAreTheMerchandiseRows) {
    struct Case {
        KQITEM_TYPES type;
        int32_t money;
        int32_t price;
    };
    const std::shared_ptr<KQLevelRuntime> level = KQLevelRuntime::Create();
    // The currency follows the price type of the row: "crystal" and "fruit" have values of their
    // own, and "coupon" falls under kMoneyOther.
    for (const Case& c : {Case{KQITEM_ERASE_CELL, IPurchaseItem::kMoneyCrystal, 9},
                          Case{KQITEM_ERASE_ROW, IPurchaseItem::kMoneyFruit, 5},
                          Case{KQITEM_ERASE_TYPE, IPurchaseItem::kMoneyOther, 3}}) {
        SCOPED_TRACE(c.type);
        const auto item = IPurchaseItem::MakePurchaseUserItem(level, c.type);
        EXPECT_EQ(item->GetMoneyTypeInCharge(), c.money);
        EXPECT_EQ(item->GetPrice(), c.price);
        EXPECT_EQ(item->GetEntryUIConfig()->merchandiseName, item->GetMerchandiseName());
    }
    // No row of "all_add_one": no price, no currency, no purchase.
    const auto unsold = IPurchaseItem::MakePurchaseUserItem(level, KQITEM_PLUS_OBJECT);
    LogCapture log;
    EXPECT_EQ(unsold->GetMerchandiseEntry(), nullptr);
    EXPECT_EQ(unsold->GetPrice(), 0);
    EXPECT_TRUE(log.contains("merchandise entry must be valid!", 2));
    // The same value as for a coupon, so the currency alone does not tell whether an item is for
    // sale; the missing entry does.
    EXPECT_EQ(unsold->GetMoneyTypeInCharge(), IPurchaseItem::kMoneyOther);
}

TEST_F(IPurchaseItemTest, ABoughtItemReachesTheLevelOnlyWhenCharged) {
    const auto level = std::make_shared<Buying<KQLevelRuntime>>();
    const auto item = IPurchaseItem::MakePurchaseUserItem(level, KQITEM_ERASE_CELL);
    // Stands for a charge that is refused. The item must then report failure and leave the level
    // untouched.
    runtime.merchandiseLogic->executeAnswer = false;
    EXPECT_FALSE(item->BuyItem());
    EXPECT_TRUE(level->bought.empty());
    runtime.merchandiseLogic->executeAnswer = true;
    EXPECT_TRUE(item->BuyItem());
    EXPECT_EQ(level->bought, std::vector<KQITEM_TYPES>{KQITEM_ERASE_CELL});
    // Two entries, because the refused attempt also reached the merchandise logic; its answer
    // decides what follows.
    EXPECT_EQ(*journal, (CallJournal{"ExecuteMerchandise one_eliminate",
                                     "ExecuteMerchandise one_eliminate"}));
}

TEST_F(IPurchaseItemTest, AnItemThatRecoversOverTimeSaysWhen) {
    useItemTable(R"([{"item_type": 0, "seconds_to_recover": 600},
                     {"item_type": 1, "seconds_to_recover": -1}])");
    // The one-eliminate was used up just now.
    record->SetItemCount(KQITEM_ERASE_CELL, 1);
    // One item is set and then used, so the count is 0 and the recovery starts now, which leaves
    // the full 600 s below.
    ASSERT_TRUE(record->UseItem(KQITEM_ERASE_CELL));
    // Used up as well, but its -1 in the table means that it does not recover with time.
    record->SetItemCount(KQITEM_ERASE_ROW, 0);
    const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, FixtureLevel());
    const auto recovering = IPurchaseItem::MakePurchaseUserItem(level, KQITEM_ERASE_CELL);
    EXPECT_TRUE(recovering->CanBeAvailableByTime());
    EXPECT_EQ(recovering->GetNextAvailableTimeStr(), SecondsToLocalString(600));
    EXPECT_FALSE(
        IPurchaseItem::MakePurchaseUserItem(level, KQITEM_ERASE_ROW)->CanBeAvailableByTime());
    // This item has no row in the item table, so it reads as not recovering and has an empty time
    // text.
    const auto absent = IPurchaseItem::MakePurchaseUserItem(level, KQITEM_MAKE_HAPPY);
    EXPECT_FALSE(absent->CanBeAvailableByTime());
    EXPECT_EQ(absent->GetNextAvailableTimeStr(), "");
}

TEST_F(IPurchaseItemTest, ABalloonItemCostsTheRowTimesTheEventsFactorAndIsChargedSo) {
    balloon->itemPriceFactor = 1.5F;
    const auto level = std::make_shared<Buying<KQBalloonLevelRuntime>>();
    const auto item = IPurchaseItem::MakePurchaseUserItem(level, KQITEM_ERASE_CELL);
    EXPECT_EQ(item->GetPurchaseType(), KQPURCHASE_ONE_ELIMINATE_IN_BALLOON);
    // 9 times 1.5 is 13.5, and the fraction is dropped.
    EXPECT_EQ(item->GetPrice(), 13);
    ASSERT_TRUE(item->BuyItem());
    // The charge uses the computed 13, not the 9 of the row, so the player pays the price that was
    // shown.
    EXPECT_EQ(runtime.merchandiseLogic->chargedPrices, std::vector<int32_t>{13});
    EXPECT_EQ(level->bought, std::vector<KQITEM_TYPES>{KQITEM_ERASE_CELL});
    // The event hears of the purchase only after the charge; the 0 is the number of
    // KQITEM_ERASE_CELL.
    EXPECT_EQ(*journal, (CallJournal{"ExecuteMerchandise one_eliminate_in_balloon",
                                     "KQBalloonEventLogic::BuyItem 0"}));

    // Unaffordable: nothing reaches the level or the event.
    journal->clear();
    runtime.merchandiseLogic->executeAnswer = false;
    EXPECT_FALSE(item->BuyItem());
    // Still the one item from the paid purchase above.
    EXPECT_EQ(level->bought.size(), 1u);
    // Without a row there is nothing to charge.
    LogCapture log;
    EXPECT_FALSE(IPurchaseItem::MakePurchaseUserItem(level, KQITEM_ERASE_ROW)->BuyItem());
    EXPECT_TRUE(log.contains("no merchandise line_eliminate_in_balloon to buy", 2));
    // The journal holds only the refused attempt: the item without a row fails before the
    // merchandise logic is asked.
    EXPECT_EQ(*journal, CallJournal{"ExecuteMerchandise one_eliminate_in_balloon"});
}

TEST_F(IPurchaseItemTest, BoostersMapToTheirMerchandiseAndOnlyTheOneEliminateIsNoted) {
    struct Case {
        KQBOOST_ITEM_TYPES type;
        const char* merchandise;
        bool notedBeforeLevel;
    };
    // The value 9 is no booster in this list and falls back to the five moves.
    for (const Case& c : {Case{KQBOOST_ITEM_PLUS5_MOVES, "five_moves_preparing", false},
                          Case{static_cast<KQBOOST_ITEM_TYPES>(9), "five_moves_preparing", false},
                          Case{KQBOOST_ITEM_ERASE_CELL, "one_eliminate_preparing", true},
                          Case{KQBOOST_ITEM_BOOMS, "bomb_preparing", false},
                          Case{KQBOOST_ITEM_PLUS15_SECONDS, "15s_preparing", false},
                          Case{KQBOOST_ITEM_PLUS2_MOVES, "two_moves_preparing", false}}) {
        SCOPED_TRACE(c.merchandise);
        // Both the flag and the journal carry over from the case before, so they are reset for
        // each one.
        record->SetBuyClampBeforeLevel(false);
        journal->clear();
        EXPECT_EQ(IPurchaseItem::MapBoostItemTypeToMerchandise(c.type), c.merchandise);
        const auto booster = IPurchaseItem::MakePurchaseBostItem(record, c.type);
        EXPECT_EQ(booster->GetMerchandiseName(), c.merchandise);
        EXPECT_FALSE(booster->CanBeAvailableByTime());
        EXPECT_EQ(booster->GetPurchaseCCBFile(), "PurchaseLayer.ccbi");
        // Some of these names have no merchandise row here and the purchase still succeeds: a
        // booster is charged by name through the merchandise logic, unlike a balloon item, which
        // needs its row to work out a price.
        EXPECT_TRUE(booster->BuyItem());
        EXPECT_EQ(*journal, CallJournal{std::string("ExecuteMerchandise ") + c.merchandise});
        // Only the one-eliminate sets this flag on the record, and only once it is paid for.
        EXPECT_EQ(record->GetBuyClampBeforeLevel(), c.notedBeforeLevel);
    }
    // An unpaid booster notes nothing.
    record->SetBuyClampBeforeLevel(false);
    runtime.merchandiseLogic->executeAnswer = false;
    EXPECT_FALSE(IPurchaseItem::MakePurchaseBostItem(record, KQBOOST_ITEM_ERASE_CELL)->BuyItem());
    EXPECT_FALSE(record->GetBuyClampBeforeLevel());
}

}  // namespace
