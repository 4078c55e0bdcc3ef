/*
 * Tests a script storage over an in-memory store, with a fake network in place of the game server.
 * Each test fills the fixture's store with JSON text, lets a fresh storage read it through Init,
 * then checks what the storage holds, sends or writes back. The fake network keeps every post
 * request with its completion, so a test decides when a post is answered and whether it was taken.
 * Save both writes the record to the store and sends the cached posts again, which is why the
 * first test looks at the network and the store separately.
 */
#include "Classes/Support/Pricing/KQScriptStorage.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "Classes/Network/KQGameNetwork.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/MemoryStore.h"

namespace testing_support {
namespace {

class KQScriptStorageTest : public ::testing::Test {
protected:
    void SetUp() override { KQGameNetwork::SetBackend(network); }

    // The storage gets a pointer to the fixture's one store, so the store must outlive it. A
    // second call replaces the text beneath a storage made earlier.
    std::shared_ptr<KQScriptStorage> storageOver(const std::string& text) {
        store = MemoryStore(text);
        auto storage = KQScriptStorage::Create();
        storage->Init(&store);
        return storage;
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    MemoryStore store;
};

TEST_F(KQScriptStorageTest, PostsTheServerDidNotTakeWaitAndTheNewestThousandAreKept) {
    const auto storage = storageOver("");
    // One post more than the cache holds, so that exactly one record has to give way.
    for (int i = 0; i < 1001; ++i) {
        Json::Value record;
        record["n"] = i;
        storage->LuaLocalPost(2, record);
    }
    // Every post was sent at once; none arrives.
    auto posts = network->requestsTo("log/scriptrecord");
    ASSERT_EQ(posts.size(), 1001u);
    // Even a single record travels inside an array, and the first argument of LuaLocalPost comes
    // back in it as script_name.
    EXPECT_EQ(posts[0].payload[0]["script_name"], 2);
    // Each refusal puts its record into the cache in turn. The 1001st exceeds the limit and pushes
    // out the oldest, n = 0, so the cache runs from 1 to 1000.
    for (const auto& post : posts) {
        post.completion(false, Json::Value());
    }
    ASSERT_EQ(storage->GetPostCache().size(), KQScriptStorage::kMaxPosts);
    EXPECT_EQ(storage->GetPostCache()[0]["n"], 1);
    EXPECT_EQ(storage->GetPostCache()[999]["n"], 1000);

    // The next save sends them as one array; the record stored before still lists them.
    storage->Save();
    posts = network->requestsTo("log/scriptrecord");
    // 1001 single posts and one request for the whole cache.
    ASSERT_EQ(posts.size(), 1002u);
    EXPECT_EQ(posts.back().payload.size(), 1000u);
    posts.back().completion(true, Json::Value());
    EXPECT_TRUE(storage->GetPostCache().empty());
    // The text was written before the completion emptied the cache, so it takes another Save for
    // the stored list to become empty too.
    EXPECT_EQ(JsonOf(store.text())["post_cache"].size(), 1000u);
    storage->Save();
    EXPECT_EQ(JsonOf(store.text())["post_cache"].size(), 0u);
}

TEST_F(KQScriptStorageTest, AStoredRecordIsCheckedWhereItIsRead) {
    struct Case {
        const char* text;
        int slots;
        bool logged;
    };
    // A script member that is no array gives no slots and no log line. A wrong entry ends the
    // reading: after "a", the 5 stops it and "c" is not taken. Of six entries the first five are
    // kept.
    const Case cases[] = {
        {R"({"script": ["a", "b"], "save_data": ["x"]})", 2, false},
        {R"([1, 2])", 0, true},
        {R"({"script": "a"})", 0, false},
        {R"({"script": ["a", 5, "c"]})", 1, true},
        {R"({"script": ["a", "b", "c", "d", "e", "f"]})", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        const auto storage = storageOver(c.text);
        for (int32_t slot = 0; slot < KQScriptStorage::kSlotCount; ++slot) {
            EXPECT_EQ(storage->HasScript(slot), slot < c.slots);
        }
        EXPECT_EQ(log.contains("KQScriptStorage", 2), c.logged);
    }
}

TEST_F(KQScriptStorageTest, AStoredPostCacheKeepsItsNewestThousand) {
    Json::Value record;
    for (int i = 0; i < 1500; ++i) {
        record["post_cache"][i]["n"] = i;
    }
    const auto storage = storageOver(Json::FastWriter().write(record));
    ASSERT_EQ(storage->GetPostCache().size(), KQScriptStorage::kMaxPosts);
    // 1500 stored records less the 1000 kept leaves 500 dropped from the front, so the first one
    // left is n = 500.
    EXPECT_EQ(storage->GetPostCache()[0]["n"], 500);
}

TEST_F(KQScriptStorageTest, ARecordReadsBackAsItWasStored) {
    const auto storage = storageOver("");
    storage->LuaLocalSave(0, "kept");
    storage->SetScript(0, "return 1");
    storage->SetScript(2, "return 2");
    std::string text;
    ASSERT_TRUE(storage->LuaLocalLoad(0, text));
    EXPECT_EQ(text, "kept");
    ASSERT_TRUE(storage->LuaLocalLoad(2, text));
    // Slot 2 has a script but no saved text: loading succeeds with an empty text. Slot 1 has
    // neither, and loading it fails.
    EXPECT_EQ(text, "");
    EXPECT_FALSE(storage->LuaLocalLoad(1, text));
    storage->Save();

    const auto reread = KQScriptStorage::Create();
    reread->Init(&store);
    EXPECT_EQ(reread->toJSON(), storage->toJSON());
    // The unused slot 1 is written as an empty string, which keeps "return 2" at index 2.
    EXPECT_EQ(reread->toJSON()["script"], JsonOf(R"(["return 1", "", "return 2"])"));
}

}  // namespace
}  // namespace testing_support
