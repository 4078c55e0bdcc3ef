/*
 * Checks that recorded purchases are written to a store and read back from it. A test hands Init a
 * store or null, then records and looks up transaction ids. The store outlives the record object,
 * so a second object opened on the same store plays the part of a restarted game.
 */
#include "Classes/MatchKernel/Economy/Stores/KQPurchaseRecordImpl.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

TEST(KQPurchaseRecordImplTest, ARecordedTransactionIsStoredAtOnceAndKnownAfterARestart) {
    MemoryStore store;
    KQPurchaseRecordImpl record;
    record.Init(&store);

    EXPECT_TRUE(record.RecordPurchase("GPA.1", "crystal_100"));
    // The count is read before the second purchase, which shows that RecordPurchase writes by
    // itself and needs no later save.
    EXPECT_EQ(store.storeCount(), 1);
    record.RecordPurchase("GPA.2", "crystal_500");

    KQPurchaseRecordImpl restarted;
    restarted.Init(&store);
    EXPECT_TRUE(restarted.IsRecordExist("GPA.1"));
    EXPECT_TRUE(restarted.IsRecordExist("GPA.2"));
    // Ids match whole and by case: neither a prefix nor lower case finds GPA.1.
    EXPECT_FALSE(restarted.IsRecordExist("GPA."));
    EXPECT_FALSE(restarted.IsRecordExist("gpa.1"));
    EXPECT_EQ(JsonOf(store.text()),
              JsonOf(R"({"GPA.1": {"OrderID": "GPA.1", "ProductID": "crystal_100"},
                         "GPA.2": {"OrderID": "GPA.2", "ProductID": "crystal_500"}})"));
}

TEST(KQPurchaseRecordImplTest, ADamagedRecordIsLoggedOnceAndItsGoodEntriesKept) {
    struct Case {
        const char* text;
        bool keepsGood;
        const char* logged;
    };
    // Init succeeds on all three texts. In the last, 5 and [1] are the two entries left out,
    // reported in a single line, while GPA.1 stays known even without a ProductID.
    for (const Case& c :
         {Case{"[1, 2]", false, "not a JSON object"}, Case{"{\"GPA", false, "not a JSON object"},
          Case{R"({"GPA.1": {"OrderID": "GPA.1"}, "GPA.2": 5, "GPA.3": [1]})", true,
               "2 purchase entries that are not objects left out"}}) {
        SCOPED_TRACE(c.text);
        MemoryStore store(c.text);
        LogCapture log;
        KQPurchaseRecordImpl record;

        EXPECT_TRUE(record.Init(&store));

        EXPECT_EQ(record.IsRecordExist("GPA.1"), c.keepsGood);
        EXPECT_FALSE(record.IsRecordExist("GPA.2"));
        EXPECT_TRUE(log.contains(c.logged, 2));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(KQPurchaseRecordImplTest, WithoutAStoreTheRecordIsKeptInMemory) {
    KQPurchaseRecordImpl record;
    EXPECT_TRUE(record.Init(nullptr));
    EXPECT_TRUE(record.RecordPurchase("GPA.1", "crystal_100"));
    EXPECT_TRUE(record.IsRecordExist("GPA.1"));
}

}  // namespace
