/*
 * Writes one-number records through the level, user and event stores and compares what they read
 * back with the styled JSON text of the same record. DBStore answers from an in-memory copy that a
 * write leaves alone and a query through KQDBHandler fills. The two user stores answer right after
 * a write, keep one row per user id, and fall back to the fresh default record when the user has
 * no row. The typed suite runs the same steps over both of them.
 */
#include "Classes/MatchKernel/Runtime/Records/DBStore.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/MatchKernel/Runtime/Records/EventUserDataStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBDefaultRecords.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/UserDataStore.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Runtime/DatabaseFixture.h"

namespace {

// A record with one number.
struct Counter : IJsonSerializable {
    int value = 0;
    Json::Value toJSON() const override {
        Json::Value json;
        json["value"] = value;
        return json;
    }
    void Parse(const Json::Value& json) override { value = json["value"].asInt(); }
};

std::string StyledText(const Counter& counter) {
    return StyledJsonText(counter.toJSON());
}

using KQDBStoreTest = testing_support::DatabaseFixture;

TEST_F(KQDBStoreTest, DBStoreWritesItsRecordAndAnswersTheInMemoryText) {
    Counter counter;
    counter.value = 3;
    DBStore store(KQ_DBDATA_LEVEL_ARCHIVE);
    EXPECT_EQ(store.Retrive(), "");
    ASSERT_TRUE(store.Store(JsonStreaming(&counter)));
    // The write reached the database only; the text stays empty until QueryData below loads the
    // row.
    EXPECT_EQ(store.Retrive(), "");

    ASSERT_TRUE(KQDBHandler::GetInstance()->QueryData(KQ_DBDATA_LEVEL_ARCHIVE));
    EXPECT_EQ(store.Retrive(), StyledText(counter));
    // Loading one slot must not fill another: the mail slot still reads empty.
    EXPECT_EQ(DBStore(KQ_DBDATA_MAIL).Retrive(), "");
}

template <typename Store>
class KQProfileStoreTest : public testing_support::DatabaseFixture {};

using ProfileStores = ::testing::Types<UserDataStore, EventUserDataStore>;
TYPED_TEST_SUITE(KQProfileStoreTest, ProfileStores);

TYPED_TEST(KQProfileStoreTest, StoresPerUserAndAnswersAFreshRecordWithoutARow) {
    TypeParam store;
    EXPECT_EQ(store.Retrive(), KQDBDefaultRecords::FreshUserDataText());
    // Two reads without a row must give the same text, so the default may hold nothing that
    // changes from call to call.
    EXPECT_EQ(store.Retrive(), store.Retrive());

    Counter guest;
    guest.value = 1;
    ASSERT_TRUE(store.Store(JsonStreaming(&guest)));
    EXPECT_EQ(store.Retrive(), StyledText(guest));

    // The same store object now points at another user, whose missing row must not show the
    // guest's value 1.
    store.ResetUserId("fb-5");
    EXPECT_EQ(store.Retrive(), KQDBDefaultRecords::FreshUserDataText());
    Counter social;
    social.value = 2;
    ASSERT_TRUE(store.Store(JsonStreaming(&social)));
    EXPECT_EQ(store.Retrive(), StyledText(social));
    // The first row still holds 1 after the write of 2, so the write under "fb-5" touched only its
    // own row.
    EXPECT_EQ(TypeParam("").Retrive(), StyledText(guest));
}

TEST_F(KQDBStoreTest, ProgressAndEventProgressOfOneUserAreApart) {
    Counter progress;
    progress.value = 9;
    ASSERT_TRUE(UserDataStore("fb-1").Store(JsonStreaming(&progress)));
    // The user id is the same in both stores, so only separate storage keeps the 9 from showing up
    // here.
    EXPECT_EQ(EventUserDataStore("fb-1").Retrive(), KQDBDefaultRecords::FreshUserDataText());
}

}  // namespace
