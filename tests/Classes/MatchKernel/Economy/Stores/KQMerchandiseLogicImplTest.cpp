/*
 * Checks how goods are sold inside the game: whether the player can pay, the charge, the reward,
 * the question about a holiday sale and the reports. The first fixture loads a goods table and a
 * fruit store, gives the player 20 crystals and 500 fruit and binds the logic with Init(). Tests
 * that load another player call Init() again before using the logic. What a purchase did is read
 * from the player's record, the reward journal, the server log and the tracked events. The carrier
 * fixture builds on the first one but swaps in a table with cash rows, where a purchase leaves as
 * a pay code in the runtime's journal.
 */
#include "Classes/MatchKernel/Economy/Stores/KQMerchandiseLogicImpl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQFruitStore.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTableEntryChinaMobile.h"
#include "engine/BoxedString.h"
#include "engine/Rc.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeServerLog.h"
#include "support/Runtime/TrackedEvents.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeRewardLogic;
using testing_support::FakeServerLog;
using testing_support::FakeServerLogScope;
using testing_support::LogCapture;
using testing_support::TrackedEvent;
using testing_support::TrackedEvents;

// One row for each currency and one with a price of 0, which cannot be bought however much the
// player holds.
constexpr const char* kMerchandise = R"({"objects": [
    {"merchandise_id": 1, "name": "five_moves", "price_type": "crystal", "price_number": 9,
     "reward_id": 101},
    {"merchandise_id": 4, "name": "life", "price_type": "fruit", "price_number": 300,
     "reward_id": 104},
    {"merchandise_id": 9, "name": "free_gift", "price_type": "crystal", "price_number": 0,
     "reward_id": 109}]})";
// Id 3 is absent, for the lookup of an unknown pack, and pack 4 holds a negative amount at a price
// the player can pay.
constexpr const char* kFruitStore = R"({"objects": [
    {"id": 1, "number": 100, "price": 5}, {"id": 2, "number": 250, "price": 11},
    {"id": 4, "number": -50, "price": 1}]})";

class KQMerchandiseLogicImplTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        installPackage(
            {{"tables/merchandise.json", kMerchandise}, {"tables/fruit_store.json", kFruitStore}});
        ASSERT_TRUE(table->Load("tables/merchandise.json"));
        ASSERT_TRUE(fruitStore->Load("tables/fruit_store.json"));
        // The values beside crystals and fruit return in Parameters(), so both places must change
        // together.
        load(R"("CrystalCount": 20, "FruitCount": 500, "CurrentLife": 3, "MaxLifeCount": 6,
                "curLevelId": 12)");
        ASSERT_TRUE(logic.Init(record, table, rewards));
    }

    // The analytics parameters of the player with the crystals and fruit given.
    static std::map<std::string, std::string> Parameters(int crystals, int fruit) {
        return {{"crystal", std::to_string(crystals)},
                {"fruit", std::to_string(fruit)},
                {"max_life", "6"},
                {"life", "3"},
                {"user_level", "12"},
                {"play_level", "-1"}};
    }

    std::shared_ptr<KQMerchandiseTable> table = std::make_shared<KQMerchandiseTable>();
    std::shared_ptr<KQFruitStore> fruitStore = std::make_shared<KQFruitStore>();
    std::shared_ptr<FakeRewardLogic> rewards = std::make_shared<FakeRewardLogic>();
    int32_t playingLevel = -1;
    // The lambda reads playingLevel when it is called, so a test can change the level after the
    // logic exists. Members are built in the order declared, so fruitStore has to stay above this
    // line.
    KQMerchandiseLogicImpl logic{fruitStore, [this] { return playingLevel; }};
    FakeServerLogScope serverLog;
    TrackedEvents tracked;
};

// A purchase charges its currency, grants the row's reward, asks for a holiday sale and reports
// the player's values after the charge; only crystals go to the server log.
TEST_F(KQMerchandiseLogicImplTest, APurchaseChargesGrantsAsksForTheSaleAndReports) {
    EXPECT_TRUE(logic.IsChargeInCrystal("five_moves"));
    EXPECT_FALSE(logic.IsChargeInFruit("five_moves"));
    EXPECT_TRUE(logic.ExecuteMerchandise("five_moves"));
    EXPECT_EQ(record->GetCrystalCount(), 11);
    EXPECT_EQ(serverLog.log->merchandise,
              (std::vector<FakeServerLog::Merchandise>{{"five_moves", 1, 9}}));

    // Set between the two purchases, so the first event reports -1 and the second 7.
    playingLevel = 7;
    EXPECT_TRUE(logic.IsChargeInFruit("life"));
    EXPECT_TRUE(logic.ExecuteMerchandise("life"));
    EXPECT_EQ(record->GetFruitCount(), 200);
    // Still the one entry of the crystal purchase: 300 fruit were charged without a line in the
    // server log.
    EXPECT_EQ(serverLog.log->merchandise.size(), 1u);

    EXPECT_EQ(*rewards->journal, (CallJournal{"KQRewardLogic::ExecuteReward 101",
                                              "KQRewardLogic::ExecuteReward 104"}));
    EXPECT_EQ(crystalStoreLogic.triggers,
              (std::vector<KQHOLIDAY_EVENT_TRIGGER>{KQHOLIDAY_EVENT_TRIGGER_BUY_ITEM,
                                                    KQHOLIDAY_EVENT_TRIGGER_BUY_ITEM}));
    // 20 - 9 leaves 11 crystals and 500 - 300 leaves 200 fruit, both as they stand after the
    // second purchase.
    std::map<std::string, std::string> inLevel = Parameters(11, 200);
    inLevel["play_level"] = "7";
    EXPECT_EQ(tracked.events, (std::vector<TrackedEvent>{{"buy_five_moves", Parameters(11, 500)},
                                                         {"buy_life", inLevel}}));
}

// Exactly the price is enough; one less, or a price below 1, buys nothing and changes nothing.
TEST_F(KQMerchandiseLogicImplTest, APlayerWhoCannotPayGetsNothing) {
    struct Case {
        const char* held;
        const char* name;
        bool affordable;
    };
    // The first four cases pair the exact price with one unit less, for crystals and for fruit.
    // The last two have plenty of crystals, so the refusal comes from the price of 0 and from the
    // unknown name.
    for (const Case& c :
         {Case{R"("CrystalCount": 9)", "five_moves", true},
          Case{R"("CrystalCount": 8)", "five_moves", false},
          Case{R"("FruitCount": 300)", "life", true}, Case{R"("FruitCount": 299)", "life", false},
          Case{R"("CrystalCount": 500)", "free_gift", false},
          Case{R"("CrystalCount": 500)", "unknown", false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.held);
        load(c.held);
        ASSERT_TRUE(logic.Init(record, table, rewards));
        // Taken after the load and before the purchase, so that the comparison below shows the
        // purchase's effect alone.
        const Json::Value before = record->toJSON();
        rewards->journal->clear();

        EXPECT_EQ(logic.CanAffordMerchandise(c.name), c.affordable);
        EXPECT_EQ(logic.ExecuteMerchandise(c.name), c.affordable);
        // The left side is true when neither balance moved, which is expected exactly when the
        // player could not pay.
        EXPECT_EQ(record->GetCrystalCount() == before["CrystalCount"].asInt() &&
                      record->GetFruitCount() == before["FruitCount"].asInt(),
                  !c.affordable);
        EXPECT_EQ(rewards->journal->empty(), !c.affordable);
    }
}

// A row priced in anything but crystals or fruit is reported and neither charged nor granted.
TEST_F(KQMerchandiseLogicImplTest, ARowOfAnotherPriceTypeIsNeverCharged) {
    // The entry is built by hand and passed directly, without a table lookup. Its price of 2 is
    // within the 20 crystals and 500 fruit held, so the refusal can come from nothing but the
    // price type.
    MERCHANDISE_TABLE_ENTRY cash;
    cash.m_strName = "five_moves";
    cash.m_strPriceType = "cash";
    cash.m_iPriceNumber = 2;
    LogCapture log;

    EXPECT_FALSE(logic.CanAffordMerchandise(cash));
    EXPECT_TRUE(log.contains("Price should be fruit!", 2));
    EXPECT_FALSE(logic.ExecuteMerchandise(cash));
    // Called directly, past the check whether the player can pay: the charging step refuses the
    // price type on its own as well.
    logic.ExecutePrice(cash);
    EXPECT_TRUE(log.contains("Entry request for fruit price!", 2));
    EXPECT_EQ(record->GetCrystalCount(), 20);
    EXPECT_EQ(record->GetFruitCount(), 500);
    EXPECT_TRUE(rewards->journal->empty());
    EXPECT_TRUE(serverLog.log->merchandise.empty());
}

// Fruit costs crystals: exactly the price leaves 0 crystals; the report carries the values
// before the charge.
TEST_F(KQMerchandiseLogicImplTest, FruitIsBoughtWithCrystals) {
    load(R"("CrystalCount": 11, "FruitCount": 40, "CurrentLife": 3, "MaxLifeCount": 6,
            "curLevelId": 12)");
    ASSERT_TRUE(logic.Init(record, table, rewards));

    // The first row costs 5 and the player has 11 crystals, so the refusal comes from the id not
    // matching and not from the price.
    EXPECT_FALSE(logic.BuyFruit(3));  // unknown: the store answers its first row
    EXPECT_TRUE(logic.BuyFruit(2));
    // Pack 2 sells 250 fruit for 11 crystals: 11 - 11 = 0 and 40 + 250 = 290.
    EXPECT_EQ(record->GetCrystalCount(), 0);
    EXPECT_EQ(record->GetFruitCount(), 290);
    EXPECT_EQ(serverLog.log->merchandise,
              (std::vector<FakeServerLog::Merchandise>{{"fruit", 250, 11}}));
    EXPECT_EQ(tracked.events, (std::vector<TrackedEvent>{{"buy_fruit_2", Parameters(11, 40)}}));

    // With 0 crystals left, even the cheaper pack at 5 is refused.
    EXPECT_FALSE(logic.BuyFruit(1));
    EXPECT_EQ(record->GetFruitCount(), 290);

    // A pack of no fruit is a broken row: never sold.
    load(R"("CrystalCount": 11, "FruitCount": 40)");
    ASSERT_TRUE(logic.Init(record, table, rewards));
    LogCapture log;
    // The price of 1 could be paid from the 11 crystals; the amount of -50 is what stops the sale,
    // before any crystal is taken.
    EXPECT_FALSE(logic.BuyFruit(4));
    EXPECT_TRUE(log.contains("fruit pack 4 sells -50 fruit: not sold", 2));
    EXPECT_EQ(record->GetCrystalCount(), 11);
    EXPECT_EQ(record->GetFruitCount(), 40);
}

TEST_F(KQMerchandiseLogicImplTest, AStorePurchaseIsNeverMerchandise) {
    // The name is a real row of the table, yet both calls answer false, so a store receipt cannot
    // grant goods here.
    EXPECT_FALSE(logic.BuyMerchandisSucceed("o1", "five_moves", "receipt"));
    EXPECT_FALSE(logic.LocalBuyMerchandisSucceed("o1", "five_moves"));
}

}  // namespace

// A carrier build's table: cash rows with pay codes beside the plain ones.
class KQMerchandiseLogicCarrierTest : public KQMerchandiseLogicImplTest {
protected:
    // The base set-up binds the logic to the plain table first. The package is then installed
    // again with carrier rows, and a second Init() moves the logic to carrierTable while the
    // player keeps the 20 crystals.
    void SetUp() override {
        KQMerchandiseLogicImplTest::SetUp();
        installPackage({{"tables/merchandise.json", R"({"objects": [
            {"merchandise_id": 1, "name": "five_moves", "price_type": "cash", "price_number": 9,
             "productIdentifier": "MMfive_moves_pay", "mm_productIdentifier": "MM300002",
             "cash_price": 2},
            {"merchandise_id": 2, "name": "life", "price_type": "crystal", "price_number": 5,
             "productIdentifier": "MMlife_pay"},
            {"merchandise_id": 3, "name": "no_code", "price_type": "cash", "price_number": 1}]})"}});
        // The parser handed in here is what reads the pay codes and the cash price from the rows.
        carrierTable = std::make_shared<KQMerchandiseTable>(
            std::make_unique<KQMerchandiseTableEntryParserChinaMobile>());
        ASSERT_TRUE(carrierTable->Load("tables/merchandise.json"));
        ASSERT_TRUE(logic.Init(record, carrierTable, rewards));
        // A real reference-counted object, so that a test can see whether the purchase keeps hold
        // of it.
        buyer = engine::Rc<engine::Object>(engine::BoxedString::create("buyer"));
    }

    std::shared_ptr<KQMerchandiseTable> carrierTable;
    engine::Rc<engine::Object> buyer;
    // Does nothing when called; it is there because an empty callback is refused.
    KQMerchandiseLogic::CarrierPurchaseCallback callback = [](engine::Object*) {};
};

TEST_F(KQMerchandiseLogicCarrierTest, ARowIsFoundByItsGeneralPayCode) {
    // The row holds "MMfive_moves_pay" and is found without the first two letters. The row's name
    // is no pay code, so looking up "five_moves" below finds nothing.
    const MERCHANDISE_TABLE_ENTRY* row = logic.GetMerchandisEntryByProductId("five_moves_pay");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_strName, "five_moves");
    // The cash price comes from cash_price, 2, and not from price_number, which is 9.
    EXPECT_EQ(row->GetCashPrice(), 2);
    EXPECT_EQ(logic.GetMerchandisEntryByProductId("five_moves"), nullptr);
    EXPECT_EQ(logic.GetMerchandisEntryByProductId("unknown"), nullptr);
}

TEST_F(KQMerchandiseLogicCarrierTest, ARowThePlayerCannotPayIsBoughtByItsPayCode) {
    // The row is priced in cash, which the player's crystals and fruit cannot pay, so the purchase
    // goes to the carrier with the row's pay code.
    EXPECT_TRUE(logic.BuyUsingChinaMobile("five_moves", buyer.get(), callback));
    EXPECT_EQ(*runtime.journal, (CallJournal{"PurchaseIAPProduct five_moves_pay"}));
    // The buyer is kept until the purchase ends.
    EXPECT_GT(buyer->retainCount(), 1u);
}

TEST_F(KQMerchandiseLogicCarrierTest, NothingIsBoughtWithoutEverythingItNeeds) {
    struct Case {
        const char* name;
        bool withTarget;
        bool withCallback;
        const char* logged;
    };
    // Each row lacks one thing: a known name, a reason to pay cash (life costs 5 of the 20
    // crystals held), a pay code, a target or a callback. A null message means that no log line is
    // checked.
    const Case cases[] = {
        {"unknown", true, true, nullptr},
        {"life", true, true, nullptr},  // affordable in crystals
        {"no_code", true, true, nullptr},
        {"five_moves", false, true, "target should not be null"},
        {"five_moves", true, false, "action should not be null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withTarget ? "" : " without target") +
                     (c.withCallback ? "" : " without callback"));
        LogCapture log;
        // A default-built callback is empty, which is how the last case leaves it out.
        EXPECT_FALSE(logic.BuyUsingChinaMobile(
            c.name, c.withTarget ? buyer.get() : nullptr,
            c.withCallback ? callback : KQMerchandiseLogic::CarrierPurchaseCallback()));
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged, 2));
        }
    }
    // Checked after the loop, so it covers the five cases together: no request reached the
    // carrier.
    EXPECT_TRUE(runtime.journal->empty());
}
