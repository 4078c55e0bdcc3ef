/*
 * Drives the social message manager from both ends: a fake network records its "message/get" and
 * "message/delete" calls, and the tests play the server by running the recorded completions by
 * hand. A fetched reply turns into typed requests in a list per user. Consuming takes them out,
 * and the ids of server messages are kept until a deletion succeeds. That state goes through a
 * MemoryStore, so a second manager on the same store stands for a restart.
 */
#include "Classes/Social/KQSocialMessageManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Network/KQGameNetwork.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// A "message/get" element: the message object goes as its JSON text.
Json::Value ServerMessage(int id, const std::string& from, const std::string& message) {
    Json::Value element(Json::objectValue);
    element["id"] = id;
    element["from_user_id"] = from;
    element["message"] = message;
    return element;
}

class KQSocialMessageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        KQGameNetwork::SetBackend(network);
        manager->Init(&store);
        manager->SetCompletion([this](bool ok) { fetches.push_back(ok); });
    }

    // Fetches for "me" and answers with the elements.
    void fetch(const Json::Value& reply, bool ok = true) {
        // The fake keeps its requests for the whole test, so the count before the call proves that
        // this call sent exactly one and that back() is it. A fetch still under way would send
        // nothing and fail here.
        const size_t before = network->requestsTo("message/get").size();
        manager->GetMessageFromServer("me");
        const auto gets = network->requestsTo("message/get");
        ASSERT_EQ(gets.size(), before + 1);
        EXPECT_EQ(gets.back().payload, JsonOf(R"({"user_facebook_id": "me"})"));
        gets.back().completion(ok, reply);
    }

    static KQSocialRequest Request(const std::string& id, int32_t source) {
        KQSocialRequest request;
        request.m_strRequestId = id;
        request.m_iSource = source;
        return request;
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    MemoryStore store;
    std::unique_ptr<KQSocialMessageManager> manager = std::make_unique<KQSocialMessageManager>();
    std::vector<bool> fetches;
};

TEST_F(KQSocialMessageManagerTest, ServerMessagesAreTypedWithTheirParams) {
    // Four elements go in and three come out: "beat" with id 13 leaves no request, so id 14 is
    // pending[2].
    Json::Value reply(Json::arrayValue);
    reply.append(ServerMessage(
        11, "f1",
        R"({"type": "give crystal", "num": "5", "rank": "2", "source": "week", "custom_message": "hi"})"));
    reply.append(ServerMessage(12, "f2", R"({"type": "reward item", "itemid": "3", "num": "4"})"));
    reply.append(ServerMessage(13, "f3", R"({"type": "beat", "level": "7"})"));
    reply.append(ServerMessage(14, "f4", R"({"type": "ask unlock", "level": "30"})"));
    fetch(reply);
    EXPECT_EQ(fetches, std::vector<bool>{true});
    const std::vector<KQSocialRequest>& pending = manager->GetRequests("me");
    ASSERT_EQ(pending.size(), 3u);
    // Here num, rank and source of the message become param1 to param3, and custom_message becomes
    // msg. The key firend_id is spelled like this in the stored record too, so a new spelling
    // would no longer match records already stored.
    EXPECT_EQ(pending[0].toJSON(), JsonOf(R"({"type": 5, "firend_id": "f1", "req_id": "11",
        "msg": "hi", "param1": "5", "param2": "2", "param3": "week", "source": 0})"));
    EXPECT_EQ(pending[1].m_iType, KQSocialRequest::kRewardItem);
    // For this type param1 is the itemid and num moves to param2, unlike the crystals above, where
    // num is param1.
    EXPECT_EQ(pending[1].m_strParam1, "3");
    EXPECT_EQ(pending[1].m_strParam2, "4");
    EXPECT_EQ(pending[2].m_iType, KQSocialRequest::kAskUnlock);
    EXPECT_EQ(pending[2].m_strParam1, "30");
}

// Replies are outside input: each bad element is skipped on its own.
TEST_F(KQSocialMessageManagerTest, MalformedElementsAreSkippedOneByOne) {
    // Ids 1 to 6 fail in turn on a missing message, unparsable text, text that is no object, an id
    // that is a string, an unknown type and a type that is no string. Only id 7 is kept.
    Json::Value reply = JsonOf(R"([
        3, "text", null,
        {"id": 1, "from_user_id": "f1"},
        {"id": 2, "message": "{broken"},
        {"id": 3, "message": "[1]"},
        {"id": "4", "message": "{\"type\": \"ask heart\"}"},
        {"id": 5, "message": "{\"type\": \"give nothing\"}"},
        {"id": 6, "message": "{\"type\": 1}"},
        {"id": 7, "from_user_id": 9, "message": "{\"type\": \"give fruit\", \"num\": 2}"}
    ])");
    LogCapture log;
    fetch(reply);
    const std::vector<KQSocialRequest>& pending = manager->GetRequests("me");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].m_strRequestId, "7");
    EXPECT_EQ(pending[0].m_iType, KQSocialRequest::kGiveFruit);
    // A wrong kind of value in these fields costs just the field: the sender 9 and the num 2 are
    // numbers where strings are expected, so both read as empty and the gift itself stays.
    EXPECT_EQ(pending[0].m_strFriendId, "");
    EXPECT_EQ(pending[0].m_strParam1, "");

    // A reply that is no list adds nothing and reports failure.
    fetch(JsonOf(R"({"id": 1})"));
    // The empty list would be a sound reply, so this false comes from the failed call alone.
    fetch(JsonOf("[]"), false);
    EXPECT_EQ(fetches, (std::vector<bool>{true, false, false}));
}

TEST_F(KQSocialMessageManagerTest, AFetchUnderWayIgnoresASecondAndKnownIdsAreNotAddedAgain) {
    manager->GetMessageFromServer("me");
    manager->GetMessageFromServer("me");
    ASSERT_EQ(network->requestsTo("message/get").size(), 1u);
    Json::Value reply(Json::arrayValue);
    reply.append(ServerMessage(21, "f1", R"({"type": "give heart"})"));
    network->requestsTo("message/get")[0].completion(true, reply);
    // The answer ended the first run, so a new request goes out. It brings id 21 a second time,
    // which is matched by id and not added twice.
    fetch(reply);
    EXPECT_EQ(manager->GetRequests("me").size(), 1u);
}

TEST_F(KQSocialMessageManagerTest, ConsumedServerMessagesAreDeletedAndStayConsumedUntilThen) {
    Json::Value reply(Json::arrayValue);
    reply.append(ServerMessage(31, "f1", R"({"type": "give heart"})"));
    reply.append(ServerMessage(32, "f2", R"({"type": "ask heart"})"));
    fetch(reply);
    manager->AddRequest("me", Request("fb-1", KQSocialRequest::kSourceFacebook));

    // The id is text in the request but goes to the server as the number 31. Left in the list are
    // 32 and fb-1.
    manager->ConsumeMessages("me", {Request("31", KQSocialRequest::kSourceServer)});
    EXPECT_EQ(manager->GetRequests("me").size(), 2u);
    auto deletes = network->requestsTo("message/delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].payload, JsonOf(R"({"user_facebook_id": "me", "message_ids": [31]})"));

    // The deletion fails: the id stays consumed, is not offered again, and goes again with
    // the next consumption.
    deletes[0].completion(false, Json::Value());
    // The server still has both messages and sends them again: 32 is already pending and 31 is
    // held back by the consumed ids, so the size stays 2.
    fetch(reply);
    EXPECT_EQ(manager->GetRequests("me").size(), 2u);
    manager->ConsumeMessages("me", {Request("32", KQSocialRequest::kSourceServer)});
    deletes = network->requestsTo("message/delete");
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_EQ(deletes[1].payload["message_ids"], JsonOf("[31, 32]"));

    // An id consumed while the deletion is on its way stays for the next one.
    manager->ConsumeMessages("me", {Request("33", KQSocialRequest::kSourceServer)});
    // Success clears just the ids this deletion carried, 31 and 32. Clearing all consumed ids here
    // would lose 33, which has not been sent with a successful deletion.
    deletes[1].completion(true, Json::Value());
    EXPECT_EQ(manager->toJSON()["consume"], JsonOf(R"(["33"])"));
}

// Found by the fuzzer: the pending list itself handed back as the handled one.
TEST_F(KQSocialMessageManagerTest, ConsumingEveryPendingRequestAtOnceEmptiesTheList) {
    Json::Value reply(Json::arrayValue);
    reply.append(ServerMessage(31, "f1", R"({"type": "give heart"})"));
    reply.append(ServerMessage(32, "f2", R"({"type": "ask heart"})"));
    fetch(reply);
    manager->AddRequest("me", Request("fb-1", KQSocialRequest::kSourceFacebook));

    // The argument is the manager's own list, so its ids have to be taken before entries are
    // erased; reading it while it shrinks could skip some. fb-1 leaves the list as well but is not
    // among the ids sent.
    manager->ConsumeMessages("me", manager->GetRequests("me"));
    EXPECT_TRUE(manager->GetRequests("me").empty());
    const auto deletes = network->requestsTo("message/delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].payload["message_ids"], JsonOf("[31, 32]"));
}

TEST_F(KQSocialMessageManagerTest, AFacebookRequestIsRemovedWithoutAnyServerCall) {
    manager->AddRequest("me", Request("fb-1", KQSocialRequest::kSourceFacebook));
    manager->AddRequest("me", Request("fb-1", KQSocialRequest::kSourceFacebook));
    ASSERT_EQ(manager->GetRequests("me").size(), 1u);
    manager->ConsumeMessages("me", {Request("fb-1", KQSocialRequest::kSourceFacebook)});
    EXPECT_TRUE(manager->GetRequests("me").empty());
    EXPECT_TRUE(network->requestsTo("message/delete").empty());
    EXPECT_EQ(manager->toJSON()["consume"], JsonOf("[]"));
    // No entry for the user: nothing at all.
    manager->ConsumeMessages("nobody", {Request("1", KQSocialRequest::kSourceServer)});
    EXPECT_TRUE(network->requestsTo("message/delete").empty());
}

TEST_F(KQSocialMessageManagerTest, PendingAndConsumedSurviveARestart) {
    Json::Value reply(Json::arrayValue);
    reply.append(ServerMessage(41, "f1", R"({"type": "give heart"})"));
    reply.append(ServerMessage(42, "f2", R"({"type": "give unlock", "level": "12"})"));
    fetch(reply);
    manager->ConsumeMessages("me", {Request("41", KQSocialRequest::kSourceServer)});

    manager = std::make_unique<KQSocialMessageManager>();
    manager->Init(&store);
    manager->SetCompletion([this](bool ok) { fetches.push_back(ok); });
    const Json::Value stored = JsonOf(store.text());
    EXPECT_EQ(stored["requests"]["me"][0]["firend_id"], "f2");
    ASSERT_EQ(manager->GetRequests("me").size(), 1u);
    EXPECT_EQ(manager->GetRequests("me")[0].m_strParam1, "12");
    // The deletion of 41 was never answered, so the new manager still finds it among the consumed
    // ids and holds it back. 42 is already in the restored list, so the size stays 1.
    fetch(reply);
    EXPECT_EQ(manager->GetRequests("me").size(), 1u);
}

TEST_F(KQSocialMessageManagerTest, ADamagedStoredRecordIsLoggedAndReadAsFarAsItIsSound) {
    // Damage at three depths: text that does not parse, a root that is no object, and a user's
    // list that is a number. Each gives one log line and an empty list, and Init still returns
    // true.
    for (const char* text : {"{broken", "[1]", R"({"requests": {"me": 3}, "consume": ["7"]})"}) {
        SCOPED_TRACE(text);
        MemoryStore damaged(text);
        LogCapture log;
        KQSocialMessageManager read;
        EXPECT_TRUE(read.Init(&damaged));
        EXPECT_TRUE(read.GetRequests("me").empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(KQSocialMessageManagerTest, AReplyAfterTheManagerIsGoneIsDropped) {
    manager->GetMessageFromServer("me");
    manager.reset();
    // The completion outlives the manager inside the fake network, so it must notice that its
    // owner is gone instead of using it.
    network->requestsTo("message/get")[0].completion(true, JsonOf("[]"));
    EXPECT_TRUE(fetches.empty());
}

}  // namespace
