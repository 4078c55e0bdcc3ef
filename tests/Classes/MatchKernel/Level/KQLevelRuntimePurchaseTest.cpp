/*
 * Checks what buying extra moves, extra seconds or a climber rescue does to the crystals, the
 * play-on count, the level JSON and the server log. The fixture fills a merchandise table, lets
 * the merchandise logic pay a row's own price, and starts a level whose full price each test can
 * set; the runtime has to take the difference itself. The base fixture must be set up first, since
 * the table, the logic and the journal of calls live in its runtime object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "Classes/Support/Pricing/KQScriptStorage.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "support/Economy/PricingScripts.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelEndFixture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::CallJournal;
using testing_support::LevelEndFixture;
using testing_support::LogCapture;

// A merchandise row priced in crystals.
std::unique_ptr<MERCHANDISE_TABLE_ENTRY> CrystalRow(const char* name, int32_t price) {
    auto row = std::make_unique<MERCHANDISE_TABLE_ENTRY>();
    row->m_strName = name;
    row->m_strPriceType = "crystal";
    row->m_iPriceNumber = price;
    return row;
}

// A level whose out-of-moves and rescue prices are set by the test.
class PricedLevel : public KQLevelRuntime {
public:
    int32_t GetOutOfMovePrice() override { return price; }
    int32_t GetClimberOutPrice() override { return price; }
    // The full price of a purchase, kept apart from the price in the merchandise row. With 12 here
    // and 9 in the row, 3 crystals remain as the surcharge.
    int32_t price = 0;
};

// Keeps each merchandise report as one line of name, count and crystals. The other two reports are
// dropped, so a test here cannot notice them.
class RecordingServerLog : public KQServerLog {
public:
    void LogMerchandise(const std::string& name, int32_t count, int32_t crystals) override {
        records.push_back(name + " " + std::to_string(count) + " " + std::to_string(crystals));
    }
    void LogUnlockObstacle(int32_t, int32_t) override {}
    void LogMailGetCrystal(const std::string&, int32_t) override {}
    std::vector<std::string> records;
};

class KQLevelRuntimePurchaseTest : public LevelEndFixture {
protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        // Three different prices, so that an expected price also tells which row was read.
        runtime.merchandiseTable->AddEntry(CrystalRow("five_moves", 9));
        runtime.merchandiseTable->AddEntry(CrystalRow("15s", 7));
        runtime.merchandiseTable->AddEntry(CrystalRow("save_balloon", 11));
        KQServerLog::SetInstance(serverLog);
        // The merchandise logic pays the row's own price and gives five moves.
        runtime.merchandiseLogic->execute = [this](const std::string& name) {
            // The row is looked up at the time of the purchase and its own price is taken, not
            // level->price. This separates the ordinary payment from the surcharge the runtime
            // adds.
            record->DecreaseCrystal(
                runtime.merchandiseTable->GetMerchandiseEntryByName(name)->GetPrice());
            level->SetLeftMoves(level->GetLeftMoves() + 5);
            return true;
        };
        pricing->Init(&pricingStore, &oldPricingStore);
        KQPebbleLuaHelper::SetInstance(pricing);
        // 30 crystals cover the highest price used here, 15, so a purchase lacks crystals only
        // where a test lowers the count.
        record->SetCrystalCount(30);
        level = std::make_shared<PricedLevel>();
        startLevel(7, FixtureLevel(), level);
        // Zeroed after the start, so that the moves counted later come from purchases alone.
        level->SetLeftMoves(0);
    }
    void TearDown() override {
        // The instance is global and would otherwise keep this test's log for the tests that
        // follow.
        KQServerLog::SetInstance(nullptr);
        LevelEndFixture::TearDown();
    }
    // Picks the merchandise executions out of the runtime's journal, in call order. The journal is
    // not cleared in between, so the same list seen twice means that nothing more was executed.
    CallJournal executed() const {
        CallJournal calls;
        for (const std::string& call : *runtime.journal) {
            // Searching backwards from position 0 can match only at the start of the call, which
            // makes this a prefix test.
            if (call.rfind("ExecuteMerchandise", 0) == 0) {
                calls.push_back(call);
            }
        }
        return calls;
    }

    std::shared_ptr<RecordingServerLog> serverLog = std::make_shared<RecordingServerLog>();
    // Pricing scripts whose moves script keeps what it is fed.
    testing_support::MemoryStore pricingStore{
        testing_support::PricingRecord({{KQPebbleLuaHelper::PRICE_ADAPTER_MOVE,
                                         testing_support::PricingScript("record_inputs.lua")}})};
    testing_support::MemoryStore oldPricingStore;
    std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::Create();
    std::shared_ptr<PricedLevel> level;
};

TEST_F(KQLevelRuntimePurchaseTest, AScriptedSurchargeIsTakenBeyondTheRowsOwnPrice) {
    struct Case {
        int32_t price;
        int32_t crystalsLeft;
        std::vector<std::string> serverLog;
    };
    // A price of 12 is paid as 9 by the merchandise logic and 3 by the runtime, leaving 30 - 9 - 3
    // = 18. A price equal to the row's leaves 30 - 9 = 21 and no surcharge, hence no server log
    // line.
    const Case cases[] = {{12, 18, {"extra_5moves 1 3"}}, {9, 21, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // Crystals and log lines start afresh for each case, but the level does not: moves and
        // play-on counts add up over both cases and are checked after the loop.
        record->SetCrystalCount(30);
        serverLog->records.clear();
        level->price = c.price;
        EXPECT_TRUE(level->PurchaseExtraMove());
        EXPECT_EQ(record->GetCrystalCount(), c.crystalsLeft);
        EXPECT_EQ(serverLog->records, c.serverLog);
    }
    EXPECT_EQ(level->GetLeftMoves(), 10);
    EXPECT_EQ(level->GetPlayOnTimes(), 2);
    const Json::Value json = level->toJSON();
    EXPECT_EQ(json["m_nBuyFiveMoveTimes"], 2);
    EXPECT_EQ(json["m_nSaveClimberTimes"], 0);
    EXPECT_EQ(json["m_bIsPurchaseInThisLevel"], true);
    EXPECT_EQ(executed(),
              (CallJournal{"ExecuteMerchandise five_moves", "ExecuteMerchandise five_moves"}));
    // Each purchase told the moves script.
    std::string fed;
    // The storage holds one entry per purchase, so the purchase without a surcharge is told to the
    // script as well.
    pricing->GetStorage().LuaLocalLoad(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, fed);
    EXPECT_EQ(fed, "pay=true;pay=true;");
}

TEST_F(KQLevelRuntimePurchaseTest, TimeModeBuysTheSecondsItPrices) {
    KQLevelData data = FixtureLevel();
    data.m_iMode = 1;
    // PricedLevel would answer with its own price instead of the one from the table, so a plain
    // runtime is played.
    auto timed = std::make_shared<KQLevelRuntime>();
    startLevel(7, data, timed);
    // The fixture's function adds moves to the fixture's level, which is not the one being played
    // here.
    runtime.merchandiseLogic->execute = nullptr;

    // The price is that of "15s" (7, no script here) and "15s" is what is executed.
    EXPECT_EQ(timed->GetOutOfMovePrice(), 7);
    EXPECT_TRUE(timed->PurchaseExtraMove());
    EXPECT_EQ(executed(), CallJournal{"ExecuteMerchandise 15s"});
    EXPECT_EQ(timed->GetPlayOnTimes(), 1);

    // Without its "15s" row time mode buys nothing, whatever "five_moves" offers.
    runtime.merchandiseTable = std::make_shared<KQMerchandiseTable>();
    runtime.merchandiseTable->AddEntry(CrystalRow("five_moves", 9));
    LogCapture log;
    EXPECT_FALSE(timed->PurchaseExtraMove());
    EXPECT_TRUE(log.contains("No merchandise of name 15s exist", 2));
    // Still the one execution of the first purchase: the failed one stops before it reaches the
    // merchandise logic.
    EXPECT_EQ(executed(), CallJournal{"ExecuteMerchandise 15s"});
    EXPECT_EQ(timed->GetPlayOnTimes(), 1);
}

TEST_F(KQLevelRuntimePurchaseTest, MovesModePricesFiveMovesWithTheAdapterLine) {
    auto plain = std::make_shared<KQLevelRuntime>();
    startLevel(7, FixtureLevel(), plain);
    LogCapture log;
    EXPECT_EQ(plain->GetOutOfMovePrice(), 9);
    EXPECT_EQ(plain->GetClimberOutPrice(), 11);
    EXPECT_TRUE(log.contains("price adapter change price from 9 to 9 (+5 moves)"));
    // The rescue price goes through the same adapter and so also reads "+5 moves"; both prices
    // come out as they went in.
    EXPECT_TRUE(log.contains("price adapter change price from 11 to 11 (+5 moves)"));
}

TEST_F(KQLevelRuntimePurchaseTest, PurchasesThatCannotBeMadeChangeNothing) {
    struct Case {
        const char* name;
        int32_t crystals;
        bool executes;
        bool removeRows;
        const char* log;
    };
    // 11 crystals would pay the row's 9 but not the full 12, so the check has to be against the
    // full price. In the other two cases 30 crystals are enough, and the purchase fails at the
    // execution or at the missing row.
    const Case cases[] = {
        {"too few crystals", 11, true, false, "Not enough crystal for this out of move purchasing"},
        {"execution refused", 30, false, false, nullptr},
        {"no row", 30, true, true, "No merchandise of name five_moves exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The emptied table stays in place for later cases, so the case that removes the rows has
        // to come last.
        if (c.removeRows) {
            runtime.merchandiseTable = std::make_shared<KQMerchandiseTable>();
        }
        // With the fixture's function gone, executeAnswer decides whether the execution succeeds.
        runtime.merchandiseLogic->execute = nullptr;
        runtime.merchandiseLogic->executeAnswer = c.executes;
        record->SetCrystalCount(c.crystals);
        level->price = 12;
        LogCapture log;
        EXPECT_FALSE(level->PurchaseExtraMove());
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log, 2));
        }
        EXPECT_EQ(record->GetCrystalCount(), c.crystals);
        EXPECT_EQ(level->GetPlayOnTimes(), 0);
        EXPECT_TRUE(serverLog->records.empty());
        EXPECT_EQ(level->toJSON()["m_bIsPurchaseInThisLevel"], false);
    }
}

TEST_F(KQLevelRuntimePurchaseTest, ARescueExecutesSaveBalloonAndCountsAsAClimberRescue) {
    // A rescue gives no moves, so this function pays only the 11 of the save_balloon row. Against
    // a price of 15 that leaves a surcharge of 4, and 30 - 11 - 4 = 15 crystals.
    runtime.merchandiseLogic->execute = [this](const std::string&) {
        record->DecreaseCrystal(11);
        return true;
    };
    level->price = 15;
    EXPECT_TRUE(level->PurchaseSaveClimber());
    EXPECT_EQ(executed(), CallJournal{"ExecuteMerchandise save_balloon"});
    EXPECT_EQ(record->GetCrystalCount(), 15);
    EXPECT_EQ(serverLog->records, std::vector<std::string>{"extra_save_climber 1 4"});
    EXPECT_EQ(level->toJSON()["m_nSaveClimberTimes"], 1);
    EXPECT_EQ(level->GetPlayOnTimes(), 1);

    // One crystal short of the price of 15, though enough for the row's 11.
    record->SetCrystalCount(14);
    LogCapture log;
    EXPECT_FALSE(level->PurchaseSaveClimber());
    EXPECT_TRUE(log.contains("Not enough crystal for this save climber purchasing"));
}

TEST_F(KQLevelRuntimePurchaseTest, ErasingClimbersInDangerCountsAStepAndDispatchesIt) {
    std::vector<std::shared_ptr<KQCellMapStablizeStep>> steps;
    // Declared after steps, the connection is destroyed first, so the callback cannot write to a
    // vector that is gone. An event of another type under number 9 would make the reference cast
    // throw std::bad_cast.
    boost::signals2::scoped_connection connection =
        QorEventManager::GetInstance()->addEventCallback(9, [&steps](const QorEvent& event) {
            steps.push_back(dynamic_cast<const KQBuyEraseClimbersEvent&>(event).GetStep());
        });
    const int32_t step = level->GetCurStep();
    level->EraseClimbersInDanger();
    EXPECT_EQ(level->GetCurStep(), step + 1);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(KQLevelRuntimePurchaseTest, AnItemBoughtInTheLevelMarksThePurchase) {
    // An item is not a play-on: the purchase flag is set, and 100 play-ons are expected to be
    // left.
    level->OnPurchaseItem(KQITEM_ERASE_ROW);
    EXPECT_EQ(level->toJSON()["m_bIsPurchaseInThisLevel"], true);
    EXPECT_EQ(level->GetLeftPlayOnTimes(), 100);
}

}  // namespace
