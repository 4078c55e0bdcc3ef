/*
 * Covers two caches. One is a list of social users that Save writes to a store as JSON and Init
 * reads back, keeping what is sound of a damaged text. The other holds user records by id and
 * fetches missing ones through "userinfo/get"; its callers are answered at once when nothing is
 * missing, and otherwise when the server's reply arrives. The tests give that reply by hand
 * through the fake network.
 */
#include "Classes/Social/KQSocialUserCache.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialUserInfoCache.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

TEST(KQSocialUserCacheTest, ItemsSurviveAStoreAndARead) {
    MemoryStore store;
    KQSocialUserCache cache;
    cache.Init(&store);
    EXPECT_TRUE(cache.m_aItems.empty());
    EXPECT_EQ(cache.GetFirstId(), "");
    cache.m_aItems.push_back({true, true, "me", "Me", "http://p/me", true});
    cache.m_aItems.push_back({false, false, "f1", "Ann", "f1_photo.jpg", true});
    cache.Save();
    EXPECT_EQ(store.storeCount(), 1);

    KQSocialUserCache read;
    read.Init(&store);
    ASSERT_EQ(read.m_aItems.size(), 2u);
    EXPECT_EQ(read.GetFirstId(), "me");
    EXPECT_TRUE(read.m_aItems[0].m_bIsUser);
    EXPECT_EQ(read.m_aItems[1].m_strName, "Ann");
    EXPECT_EQ(read.m_aItems[1].m_strPhoto, "f1_photo.jpg");
    EXPECT_FALSE(read.m_aItems[1].m_bInstalled);
    // Comparing the whole JSON also covers the fields not checked one by one above.
    EXPECT_EQ(read.toJSON(), cache.toJSON());
}

// A damaged record must not stop every start: it is logged, read as far as it is sound.
TEST(KQSocialUserCacheTest, ADamagedStoredCacheIsLoggedAndReadAsFarAsItIsSound) {
    struct Case {
        const char* text;
        size_t items;
        // Null means that no log line is expected at all.
        const char* logged;
    };
    // The third row has three faults, the element 3, the text in isuser and the number in name,
    // yet one line is logged and one item is kept. A stored null or an empty text counts as
    // nothing stored, so neither is logged.
    for (const Case& test :
         {Case{"{not json", 0, "not JSON"}, Case{R"({"id": "me"})", 0, "KQSocialUserCache!"},
          Case{R"([3, {"id": "f1", "isuser": "yes", "name": 4}])", 1, "KQSocialUserCache::user!"},
          Case{"null", 0, nullptr}, Case{"", 0, nullptr}}) {
        SCOPED_TRACE(test.text);
        MemoryStore store(test.text);
        LogCapture log;
        KQSocialUserCache cache;
        EXPECT_TRUE(cache.Init(&store));
        EXPECT_EQ(cache.m_aItems.size(), test.items);
        if (test.logged != nullptr) {
            EXPECT_TRUE(log.contains(test.logged, 2));
            EXPECT_EQ(log.lines().size(), 1u);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
    MemoryStore store(R"([{"id": "f1", "isuser": "yes", "name": 4}])");
    KQSocialUserCache cache;
    cache.Init(&store);
    // Fields of the wrong kind fall back to false and empty text, and the sound id is kept.
    EXPECT_EQ(cache.m_aItems[0].m_strId, "f1");
    EXPECT_FALSE(cache.m_aItems[0].m_bIsUser);
    EXPECT_EQ(cache.m_aItems[0].m_strName, "");
}

class KQSocialUserInfoCacheTest : public testing::Test {
protected:
    void SetUp() override { KQGameNetwork::SetBackend(network); }

    static KQSocialUserInfo Record(const std::string& id) {
        KQSocialUserInfo record;
        record.m_strId = id;
        // The name shows where a record came from: "name a" was put in by the test, "Bo" came from
        // the server.
        record.m_strName = "name " + id;
        return record;
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    KQSocialUserInfoCache cache;
};

TEST_F(KQSocialUserInfoCacheTest, OnlyTheMissingIdsAreAskedForAndTheFetchedComeFirst) {
    cache.PutSocialUserInfo("a", Record("a"));
    cache.PutSocialUserInfo("c", Record("c"));
    std::vector<std::string> names;
    cache.FetchStrangers({"a", "b", "c"}, [&](const std::vector<KQSocialUserInfo>& records) {
        for (const KQSocialUserInfo& record : records) {
            names.push_back(record.m_strName);
        }
    });
    const auto asked = network->requestsTo("userinfo/get");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].payload, JsonOf(R"({"ids": ["b"]})"));
    asked[0].completion(true, JsonOf(R"([{"account_id": "b", "name": "Bo"}])"));
    // The order of the call, a, b, c, is not kept: the fetched b comes first and the known a and c
    // follow. A caller has to match records by id, not by position.
    EXPECT_EQ(names, (std::vector<std::string>{"Bo", "name a", "name c"}));
    EXPECT_TRUE(cache.HasSocialUserInfo("b"));

    // Now all are known: answered at once.
    names.clear();
    cache.FetchStrangers({"b", "a"}, [&](const std::vector<KQSocialUserInfo>& records) {
        for (const KQSocialUserInfo& record : records) {
            names.push_back(record.m_strName);
        }
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Bo", "name a"}));
    EXPECT_EQ(network->requestsTo("userinfo/get").size(), 1u);
}

TEST_F(KQSocialUserInfoCacheTest, AStrangerTheServerDoesNotKnowIsAFailure) {
    int answers = 0;
    // Starts as true, so only a callback with ok false and a null record can turn it false.
    bool found = true;
    cache.FetchStranger("x", [&](bool ok, std::shared_ptr<KQSocialUserInfo> record) {
        ++answers;
        found = ok || record != nullptr;
    });
    ASSERT_EQ(network->requestsTo("userinfo/get").size(), 1u);
    // The call itself succeeds; the empty list is what makes it a failure, and no record is kept
    // for x.
    network->requestsTo("userinfo/get")[0].completion(true, JsonOf("[]"));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(found);
    EXPECT_FALSE(cache.HasSocialUserInfo("x"));

    // Empty ids or functions ask nothing.
    cache.FetchStranger("", [&](bool, std::shared_ptr<KQSocialUserInfo>) { ++answers; });
    cache.FetchStranger("y", nullptr);
    cache.FetchStrangers({}, [&](const std::vector<KQSocialUserInfo>&) { ++answers; });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(network->requestsTo("userinfo/get").size(), 1u);
    bool noIds = true;
    // With no ids this one does call back, with false, unlike FetchStrangers above, which stays
    // silent.
    cache.LoadSocialUserInfoCachePriority(
        {}, [&](bool ok, const std::vector<KQSocialUserInfo>&) { noIds = ok; });
    EXPECT_FALSE(noIds);
}

TEST_F(KQSocialUserInfoCacheTest,
       AKnownStrangerIsAnsweredAtOnceAndAnAnswerAfterTheCacheIsGoneIsSafe) {
    cache.PutSocialUserInfo("a", Record("a"));
    std::string name;
    cache.FetchStranger("a", [&](bool ok, std::shared_ptr<KQSocialUserInfo> record) {
        name = ok && record ? record->m_strName : "";
    });
    EXPECT_EQ(name, "name a");
    EXPECT_TRUE(network->requestsTo("userinfo/get").empty());

    auto gone = std::make_unique<KQSocialUserInfoCache>();
    gone->FetchStranger("b", [&](bool ok, std::shared_ptr<KQSocialUserInfo> record) {
        name = ok && record ? record->m_strName : "failed";
    });
    gone.reset();
    // The caller still gets the fetched record although the cache that asked is destroyed, so the
    // completion must not depend on the cache being there.
    network->requestsTo("userinfo/get")[0].completion(
        true, JsonOf(R"([{"account_id": "b", "name": "Bo"}])"));
    EXPECT_EQ(name, "Bo");
}

}  // namespace
