// Store purchases of the crystal store's logic, over the real encrypted database.
#include "Classes/MatchKernel/Economy/Stores/KQCrystalStoreLogicImpl.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/Economy/CrystalStoreFixture.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeServerLog.h"
#include "support/Runtime/TrackedEvents.h"

namespace {

using testing_support::FakeServerLogScope;
using testing_support::LogCapture;
using testing_support::TrackedEvents;
using testing_support::TrackedPurchase;
using OfferType = KQCrystalStoreLogic::OfferType;

// Keeps the balance found after set-up, so that tests state grants as differences from it. The
// value lives in the fixture and therefore survives restart().
class KQCrystalStoreLogicImplTest : public testing_support::CrystalStoreFixture {
protected:
    int32_t start() const { return m_iStartCrystals; }
    void SetUp() override {
        CrystalStoreFixture::SetUp();
        m_iStartCrystals = userData->GetCrystalCount();
    }

private:
    int32_t m_iStartCrystals = 0;
};

// Joins product id and price with a space, in the order given, so one comparison checks rows,
// prices and order. The pointers must not be null.
std::vector<std::string> ProductsOf(const std::vector<const CRYSTAL_STORE_ENTRY*>& entries) {
    std::vector<std::string> products;
    for (const CRYSTAL_STORE_ENTRY* entry : entries) {
        products.push_back(entry->m_strProductId + " " + entry->m_strPrice);
    }
    return products;
}

TEST_F(KQCrystalStoreLogicImplTest, TheStoreListsGroupZeroOfTheRunningPlatform) {
    EXPECT_EQ(ProductsOf(logic->GetCrystalStoreEntries()),
              (std::vector<std::string>{"crystal_100 $0.99", "crystal_500 $4.99",
                                        "crystal_2000 $19.99"}));
    EXPECT_EQ(logic->GetPriceByProductIdentifier("crystal_500"), "$4.99");
    // An unknown product answers "$0" here and 0 as a dollar value below, without an error.
    EXPECT_EQ(logic->GetPriceByProductIdentifier("crystal_9"), "$0");
    EXPECT_FLOAT_EQ(logic->GetDollarValueByProductIdentifier("crystal_2000"), 19.99f);
    EXPECT_FLOAT_EQ(logic->GetDollarValueByProductIdentifier("crystal_9"), 0.0f);
}

// Each offer grants its own count; an unknown type grants nothing.
TEST_F(KQCrystalStoreLogicImplTest, TheOfferTypeDecidesTheCrystalsAndTheLoggedType) {
    const CRYSTAL_STORE_ENTRY& entry = table->GetCrystalStoreEntryByID(2);
    struct Case {
        int type;
        int32_t crystals;
        const char* logged;
    };
    // Types 3 and 4 grant the plain 150 and differ just in the logged name. The value 7 stands for
    // an unknown type: no crystals and an empty name.
    for (const Case& c :
         {Case{0, 150, "iap"}, Case{1, 300, "iap_special"}, Case{2, 750, "iap_exclusive"},
          Case{3, 150, "iap_starter"}, Case{4, 150, "iap_weekend_sale"}, Case{7, 0, ""}}) {
        const auto type = static_cast<OfferType>(c.type);
        EXPECT_EQ(logic->GetCrystalNumberToIncrease(entry, type), c.crystals) << c.type;
        EXPECT_EQ(logic->GetLogPurchaseType(type), c.logged) << c.type;
    }
    EXPECT_EQ(logic->GetDiscountOfEntry(entry), 50);
}

TEST_F(KQCrystalStoreLogicImplTest, APurchaseGrantsRecordsLogsAndReportsOnce) {
    FakeServerLogScope serverLog;
    TrackedEvents tracked;
    // The id is set before the purchase because the tracked purchase carries it.
    userData->SetSocialUserId("fb-7");

    logic->LocalBuyFinished("t-1", "crystal_500", KQCrystalStoreLogic::OFFER_TYPE_NONE);
    logic->LocalBuyFinished("t-1", "crystal_500", KQCrystalStoreLogic::OFFER_TYPE_NONE);

    EXPECT_EQ(userData->GetCrystalCount(), start() + 150);
    EXPECT_TRUE(purchaseRecord->IsRecordExist("t-1"));
    // A transaction is matched by its whole id: "t-" does not find "t-1".
    EXPECT_FALSE(purchaseRecord->IsRecordExist("t-"));
    EXPECT_EQ(serverLog.log->purchases, (std::vector<std::string>{"t-1 crystal_500 150 iap"}));
    EXPECT_EQ(events, (std::vector<int>{14, 10045}));
    ASSERT_EQ(tracked.events.size(), 1u);
    EXPECT_EQ(tracked.events[0].name, "success_crystal_500");
    // The reported balance is the one after the grant.
    EXPECT_EQ(tracked.events[0].parameters.at("crystal"), std::to_string(start() + 150));
    EXPECT_EQ(tracked.purchases,
              (std::vector<TrackedPurchase>{{"fb-7", "crystal_500", "t-1", 4.99f}}));
    // The first-purchase step runs for every delivery; it does nothing once the player paid.
    EXPECT_EQ(firstPaidRewardCalls, 2);
}

TEST_F(KQCrystalStoreLogicImplTest, ATransactionGrantedBeforeARestartIsNotGrantedAgain) {
    logic->LocalBuyFinished("t-1", "crystal_100", KQCrystalStoreLogic::OFFER_TYPE_NONE);
    restart();
    // Read after the restart, so the 100 crystals were stored and not merely held in memory.
    EXPECT_EQ(userData->GetCrystalCount(), start() + 100);

    logic->LocalBuyFinished("t-1", "crystal_100", KQCrystalStoreLogic::OFFER_TYPE_NONE);
    // Both ways of delivering a purchase check the same record, so neither grants "t-1" again nor
    // fires its events a second time.
    logic->BuyCrystalSucceed("t-1", "crystal_100", "receipt", KQCrystalStoreLogic::OFFER_TYPE_NONE);

    EXPECT_EQ(userData->GetCrystalCount(), start() + 100);
    EXPECT_EQ(events, (std::vector<int>{14, 10045}));
}

TEST_F(KQCrystalStoreLogicImplTest, AStarterPackGrantsItsCrystalsWithoutTheIapEvent) {
    logic->LocalBuyFinished("t-2", "crystal_500", KQCrystalStoreLogic::OFFER_TYPE_STARTER_PACK);

    EXPECT_EQ(userData->GetCrystalCount(), start() + 150);
    // The plain purchase above fires 14 and then 10045; a starter pack leaves out 14.
    EXPECT_EQ(events, (std::vector<int>{10045}));
}

// An unknown product grants nothing and stays unrecorded, so that it is granted once the table
// has its row again.
TEST_F(KQCrystalStoreLogicImplTest, AnUnknownProductIsReportedAndLeftUnrecorded) {
    FakeServerLogScope serverLog;
    TrackedEvents tracked;
    LogCapture log;

    logic->LocalBuyFinished("t-3", "crystal_9", KQCrystalStoreLogic::OFFER_TYPE_NONE);

    EXPECT_EQ(userData->GetCrystalCount(), start());
    EXPECT_FALSE(purchaseRecord->IsRecordExist("t-3"));
    EXPECT_TRUE(log.contains("cannot find product id crystal_9", 2));
    EXPECT_EQ(clientErrors,
              (std::vector<std::string>{
                  "unknown_product: cannot find product id crystal_9 of transaction t-3"}));
    EXPECT_TRUE(serverLog.log->purchases.empty());
    EXPECT_TRUE(tracked.events.empty());
    EXPECT_TRUE(events.empty());

    // The new package brings the missing row. The same transaction "t-3" is then granted, which
    // works because the failed delivery left no record of it. The coefficient acts as a percent: 9
    // crystals at 100 give 9.
    installPackage({{"tables/crystal_store.json",
                     R"({"objects": [{"product_id": 9, "productIdentifier": "crystal_9",
                         "base_crystal_num": 9, "base_crystal_coefficient": 100,
                         "platform": "android"}]})"}});
    table->Load("tables/crystal_store.json");
    logic->LocalBuyFinished("t-3", "crystal_9", KQCrystalStoreLogic::OFFER_TYPE_NONE);
    EXPECT_EQ(userData->GetCrystalCount(), start() + 9);
}

// The crystals and the purchase record are written in one database transaction: a process
// killed between the two writes leaves neither, and the store's re-delivery grants once.
TEST_F(KQCrystalStoreLogicImplTest, AKillBetweenTheTwoWritesGrantsOnceAtTheRedelivery) {
    // Differs from the 0 with which the child ends if the purchase returns, so the exit code tells
    // whether the record write was reached.
    constexpr int kKilled = 42;
    // Stores nothing: the process ends where the purchase record would be written.
    class KillingStore : public IStore {
    public:
        // _exit() runs no destructors or exit handlers, so the transaction left open gets no
        // orderly end, as in a real kill.
        bool Store(const JsonStreaming&) override { _exit(kKilled); }
        std::string Retrive() override { return ""; }
    };
    // Closed before the fork so that the child opens a connection of its own instead of sharing
    // the parent's.
    KQDBHandler::GetInstance()->Close();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KQDBHandler::GetInstance()->Init();
        bind();
        KillingStore killing;
        // From here on, writing the purchase record ends the process; the user data keeps its
        // normal store.
        purchaseRecord->Init(&killing);
        logic->LocalBuyFinished("t-4", "crystal_500", KQCrystalStoreLogic::OFFER_TYPE_NONE);
        // The child must end here: going on would run the rest of the test, and the test runner,
        // in a second process.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Without this check the test could pass although the kill had struck elsewhere or not at all.
    ASSERT_EQ(WEXITSTATUS(status), kKilled);

    // Loads the state again from the database the child left behind, so the checks below see what
    // was really written.
    restart();
    EXPECT_EQ(userData->GetCrystalCount(), start());
    EXPECT_FALSE(purchaseRecord->IsRecordExist("t-4"));

    logic->LocalBuyFinished("t-4", "crystal_500", KQCrystalStoreLogic::OFFER_TYPE_NONE);
    // The second restart and delivery show that the grant and its record were stored together: the
    // total is 150 more, not 300.
    restart();
    logic->LocalBuyFinished("t-4", "crystal_500", KQCrystalStoreLogic::OFFER_TYPE_NONE);
    EXPECT_EQ(userData->GetCrystalCount(), start() + 150);
}

}  // namespace
