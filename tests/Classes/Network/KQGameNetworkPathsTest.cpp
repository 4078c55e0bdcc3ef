/*
 * Checks which path and which payload the static calls of KQGameNetwork produce, without a server.
 * A FakeGameNetwork is installed as the backend before each test and records the requests. The
 * helper sent clears that record, runs one call and returns the single request it caused. The
 * tests then cover payloads passed through as given, payloads built from arguments, and player
 * data that travels with a hash of its own text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialUserInfo.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "support/Data/JsonOf.h"
#include "support/Network/FakeGameNetwork.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::JsonOf;

// A record with fixed contents, so its serialized text and the hash over it can be computed in the
// test as well. Parse stays empty because these tests only write the record.
class PlayerRecord : public IJsonSerializable {
public:
    Json::Value toJSON() const override {
        Json::Value value;
        value["level"] = 42;
        value["name"] = "player";
        return value;
    }
    void Parse(const Json::Value&) override {}
};

// The text fields hold values that differ from each other, so two keys swapped in the payload
// cannot go unnoticed.
KQSocialUserInfo Profile() {
    KQSocialUserInfo info;
    info.m_strId = "fb1";
    info.m_strEmail = "e";
    info.m_strName = "n";
    info.m_strFirstName = "f";
    info.m_strLastName = "l";
    info.m_strGender = "g";
    info.m_strLocale = "ko";
    info.m_strPhotoUrl = "p";
    // Set as a JSON value, but the request carries it as text: the expected ingame_props is the
    // string {"frame":3} with a line break at its end.
    info.m_kInGameProps["frame"] = 3;
    return info;
}

class KQGameNetworkPathsTest : public ::testing::Test {
protected:
    void SetUp() override { KQGameNetwork::SetBackend(m_network); }
    // The one request the call sent, by path and payload.
    FakeGameNetwork::PathRequest sent(const std::function<void()>& call) {
        // Drops what earlier calls recorded, so the count below speaks of this call alone.
        m_network->otherRequests.clear();
        call();
        EXPECT_EQ(m_network->otherRequests.size(), 1u);
        // A failed EXPECT does not stop the method, so the empty case is handled here to keep the
        // index valid.
        return m_network->otherRequests.empty() ? FakeGameNetwork::PathRequest()
                                                : m_network->otherRequests[0];
    }

    std::shared_ptr<FakeGameNetwork> m_network = std::make_shared<FakeGameNetwork>();
};

TEST_F(KQGameNetworkPathsTest, EachGivenPayloadGoesToItsPathUnchanged) {
    Json::Value given;
    given["user_facebook_id"] = "fb1";
    using Operation = void (*)(const Json::Value&, KQJsonCompletion);
    // These calls share one signature, which lets plain function pointers stand in a table. The
    // path is the only thing that differs from row to row.
    const struct {
        Operation operation;
        const char* path;
    } cases[] = {
        {&KQGameNetwork::GetUserData, "api/user/load"},
        {&KQGameNetwork::DeleteUserData, "user/userdata/delete"},
        {&KQGameNetwork::QuerySocialUserScores, "user/query"},
        {&KQGameNetwork::QueryEvent, "event/query"},
        {&KQGameNetwork::QueryCurrentDailyEventConfirm, "event/query/daily"},
        {&KQGameNetwork::AddMessage, "message/add"},
        {&KQGameNetwork::GetMessage, "message/get"},
        {&KQGameNetwork::DeleteMessage, "message/delete"},
        {&KQGameNetwork::GetInviteEventDesc, "invite/desc"},
        {&KQGameNetwork::GetServerTime, "time/get"},
        {&KQGameNetwork::CheckAdjustTables, "tableadjust"},
        {&KQGameNetwork::CheckGroupKeys, "api/abtestlevel/getKeys"},
    };
    for (const auto& c : cases) {
        const auto request = sent([&] { c.operation(given, nullptr); });
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.payload, given) << c.path;
    }
}

TEST_F(KQGameNetworkPathsTest, BuiltPayloadsCarryExactlyTheirKeys) {
    // The device id is known only at run time. The expected texts have the word DEVICE in its
    // place, and the loop below puts the id in before comparing.
    const std::string device = KQPlatformUtil::GetOpenUDID();
    const struct {
        std::function<void()> call;
        const char* path;
        const char* payload;
    } cases[] = {
        {[] { KQGameNetwork::GetNumberOfInvitedFriends("fb1", nullptr); }, "api/login",
         R"({"user_facebook_id":"fb1"})"},
        {[] {
             // The friends must keep the given order, b before a. An empty list, as in the next
             // row, is sent as an empty array and not left out.
             KQGameNetwork::RecordInvitingFriends("fb1", {"b", "a"}, nullptr);
         },
         "api/user/invite", R"({"friendIds":["b","a"],"user_facebook_id":"fb1"})"},
        {[] { KQGameNetwork::AskForHelp("fb1", {}, nullptr); }, "api/user/invite",
         R"({"friendIds":[],"user_facebook_id":"fb1"})"},
        {[] { KQGameNetwork::RecordBeginLevel(12, 3, nullptr); }, "api/levelrecord/begin",
         R"({"abtestGroupId":3,"level_id":12,"uuid":"DEVICE"})"},
        {[] { KQGameNetwork::RecordEndLevel(12, true, nullptr); }, "api/levelrecord/end",
         R"({"is_succ":true,"level_id":12,"uuid":"DEVICE"})"},
        {[] { KQGameNetwork::PushReceive("mail", "x=1", nullptr); }, "api/pushstat/receive",
         R"({"pnData":"x=1","pnType":"mail"})"},
        {[] { KQGameNetwork::SendSocialUserInfo(Profile(), nullptr); }, "userinfo/put",
         R"({"email":"e","first_name":"f","gender":"g","id":"fb1","ingame_props":"{\"frame\":3}\n",)"
         R"("last_name":"l","locale":"ko","name":"n","photo_url":"p"})"},
        {[] { KQGameNetwork::SendRecord(); }, "recordcreate2",
         R"({"groupid":"GROUP","id":"DEVICE","platform":"android"})"},
    };
    for (const auto& c : cases) {
        const auto request = sent(c.call);
        EXPECT_EQ(request.path, c.path);
        std::string expected = c.payload;
        if (auto at = expected.find("DEVICE"); at != std::string::npos) {
            // The 6 is the length of the word DEVICE. One replacement is enough, since a payload
            // holds the word at most once.
            expected.replace(at, 6, device);
        }
        if (auto at = expected.find("GROUP"); at != std::string::npos) {
            // The group is copied from the request itself, so the comparison of payloads says
            // nothing about its value. The check that follows asks for exactly one character.
            expected.replace(at, 5, request.payload["groupid"].asString());
            EXPECT_EQ(request.payload["groupid"].asString().size(), 1u);
        }
        EXPECT_EQ(request.payload, JsonOf(expected)) << c.path;
    }
}

TEST_F(KQGameNetworkPathsTest, SavedPlayerDataCarriesTheHashOfItsExactText) {
    PlayerRecord player;
    // The hash covers this exact text. A different spacing or key order in the data that is sent
    // would no longer match it, so text and hash are both compared with this string.
    const std::string text = JsonStreaming(&player).toJSONStream();
    const auto save = sent([&] { KQGameNetwork::SaveUserData("fb1", "dev1", player, nullptr); });
    EXPECT_EQ(save.path, "api/user/save");
    // The full list of names also catches a key that should not be there. The names come back
    // sorted, as jsoncpp keeps its members in order.
    EXPECT_EQ(save.payload.getMemberNames(),
              (std::vector<std::string>{"data", "device_unique_id", "hash", "user_facebook_id"}));
    EXPECT_EQ(save.payload["data"].asString(), text);
    EXPECT_EQ(save.payload["hash"].asString(), QorCrypto::CalcMD5(text));
    EXPECT_EQ(save.payload["device_unique_id"].asString(), "dev1");
    const auto sync = sent([&] { KQGameNetwork::SyncUserData("fb1", player, true, nullptr); });
    EXPECT_EQ(sync.path, "api/user/sync2");
    EXPECT_EQ(sync.payload.getMemberNames(),
              (std::vector<std::string>{"data", "hash", "sync_critical_data", "user_facebook_id"}));
    EXPECT_TRUE(sync.payload["sync_critical_data"].asBool());
    // The same player gives the same text, so both operations must agree on the hash although
    // their other keys differ.
    EXPECT_EQ(sync.payload["hash"], save.payload["hash"]);
}

}  // namespace
