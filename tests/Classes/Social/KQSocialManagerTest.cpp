/*
 * Checks what the social managers have in common: sorting friends into those who play and those
 * who do not, picking friends from them, reading user records and making managers by type.
 * SocialTestManager supplies the friends and the player, FakeGameNetwork holds each request until
 * the test calls its completion, and RecordingGameData notes what is passed on to the friends'
 * data. A typical test sets the friends, starts the query, answers it by hand and then reads the
 * lists. The network backend and the game data are set through static calls, so they have to be in
 * place before a manager sends anything.
 */
#include "Classes/Social/KQSocialManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialGameData.h"
#include "SocialTestManager.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::JsonOf;
using testing_support::LogCapture;

// Hears the "user/query" replies as the runtime's friends' data would.
class RecordingGameData : public KQSocialGameData {
public:
    void Init(const std::string&, std::shared_ptr<KQUserData>) override {}
    void onGameLogout() override {}
    void onUpdateUserScores(const Json::Value&) override {}
    // The one override that does something: it keeps each reply with its success flag so that a
    // test can count and inspect them.
    void FetchFacebookUserScores(bool ok, const Json::Value& reply) override {
        replies.push_back({ok, reply});
    }
    void UpdatePlayerFBScore(const std::shared_ptr<KQUserDataBase>&) override {}
    int32_t GetFriendAvatarFrame(const std::string&) const override { return -1; }
    int32_t GetFriendCount() const override { return 0; }
    void SetOnUserScoreUpdated(std::function<void(KQSocialGameData&)>) override {}

    std::vector<std::pair<bool, Json::Value>> replies;
};

class KQSocialManagerTest : public testing::Test {
protected:
    void SetUp() override {
        KQGameNetwork::SetBackend(network);
        KQSocialManager::SetSocialGameData(gameData);
        // Makes the friends f1, f2 and f3; each flag tells whether that friend plays the game.
        manager.SetFriends({true, false, true});
    }

    // The one "user/query" sent so far, answered.
    void answerQuery(bool ok, const std::string& reply) {
        const auto queries = network->requestsTo("user/query");
        // Exactly one query may be waiting, so a test that sends another must first clear the old
        // ones. The ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(queries.size(), 1u);
        queries[0].completion(ok, JsonOf(reply));
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    std::shared_ptr<RecordingGameData> gameData = std::make_shared<RecordingGameData>();
    SocialTestManager manager;
};

TEST_F(KQSocialManagerTest, TheServersPlayersFillTheInGameListAndTheOthersTheNotInGameList) {
    int done = 0;
    ASSERT_TRUE(manager.InitializeIdsOfSocialUsers([&] { ++done; }));
    EXPECT_EQ(network->requestsTo("user/query")[0].payload,
              JsonOf(R"({"user_facebook_ids": ["f1", "f2", "f3"]})"));
    std::vector<std::string> inGame = {"untouched"};
    // Until the reply is in, the getter returns false and leaves the caller's vector as it was.
    EXPECT_FALSE(manager.GetIdsOfSocialUsersInGame(inGame));
    EXPECT_EQ(inGame, std::vector<std::string>{"untouched"});

    answerQuery(true, R"([{"user_facebook_id": "f3"}, {"user_facebook_id": "f1"}])");

    EXPECT_EQ(done, 1);
    EXPECT_TRUE(manager.GetSocialUserIdsInitialized());
    ASSERT_TRUE(manager.GetIdsOfSocialUsersInGame(inGame));
    // The player's own id comes first, then the friends in the order of the reply, f3 before f1,
    // not in the order of the friends list.
    EXPECT_EQ(inGame, (std::vector<std::string>{"me", "f3", "f1"}));
    std::vector<std::string> notInGame;
    ASSERT_TRUE(manager.GetIdsOfSocialUsersNotInGame(notInGame));
    EXPECT_EQ(notInGame, std::vector<std::string>{"f2"});
    ASSERT_EQ(gameData->replies.size(), 1u);
    EXPECT_TRUE(gameData->replies[0].first);

    // Filled once per login: a second call sends nothing and does not call its function.
    EXPECT_TRUE(manager.InitializeIdsOfSocialUsers([&] { ++done; }));
    EXPECT_EQ(network->requestsTo("user/query").size(), 1u);
    EXPECT_EQ(done, 1);

    // After this the getters refuse again and the next initialization sends a new query.
    manager.UnsetSocialUserIds();
    EXPECT_FALSE(manager.GetSocialUserIdsInitialized());
    EXPECT_FALSE(manager.GetIdsOfSocialUsersInGame(inGame));
}

TEST_F(KQSocialManagerTest, AReplyWithoutPlayersStillFillsTheLists) {
    manager.InitializeIdsOfSocialUsers(nullptr);
    answerQuery(true, "[]");
    std::vector<std::string> inGame;
    std::vector<std::string> notInGame;
    ASSERT_TRUE(manager.GetIdsOfSocialUsersInGame(inGame));
    ASSERT_TRUE(manager.GetIdsOfSocialUsersNotInGame(notInGame));
    EXPECT_EQ(inGame, std::vector<std::string>{"me"});
    // f1 and f3 carry the flag of a playing friend, yet they are listed here: these lists follow
    // the server's reply, not the flags.
    EXPECT_EQ(notInGame, (std::vector<std::string>{"f1", "f2", "f3"}));
}

// Replies are outside input: what is not a list of records leaves the lists unfilled, a
// record without a text id is skipped; the friends' data hears every reply.
TEST_F(KQSocialManagerTest, AFailedOrMalformedReplyLeavesTheListsUnfilled) {
    struct Case {
        bool ok;
        const char* reply;
        bool filled;
        std::vector<std::string> inGame;
    };
    // In the last case the number 3 is no record and the id 4 is no text, so both are passed over.
    // Only f2 remains, after the player's own id.
    for (const Case& test :
         {Case{false, "[]", false, {}}, Case{true, "{}", false, {}}, Case{true, "null", false, {}},
          Case{true,
               R"([3, {"user_facebook_id": 4}, {"user_facebook_id": "f2"}])",
               true,
               {"me", "f2"}}}) {
        SCOPED_TRACE(test.reply);
        // The query of the round before would break the helper's rule of one waiting request.
        network->otherRequests.clear();
        gameData->replies.clear();
        // Lists still filled from an earlier round would keep the query from being sent.
        manager.UnsetSocialUserIds();
        LogCapture log;
        int done = 0;
        manager.InitializeIdsOfSocialUsers([&] { ++done; });
        answerQuery(test.ok, test.reply);
        EXPECT_EQ(manager.GetSocialUserIdsInitialized(), test.filled);
        // The function is called only when the lists were filled. A caller waiting for it hears
        // nothing about a failed reply.
        EXPECT_EQ(done, test.filled ? 1 : 0);
        std::vector<std::string> inGame;
        manager.GetIdsOfSocialUsersInGame(inGame);
        EXPECT_EQ(inGame, test.inGame);
        EXPECT_EQ(gameData->replies.size(), 1u);
    }
}

TEST_F(KQSocialManagerTest, NoFriendsOrNoPlayerAnswerWithoutFilling) {
    manager.friends.clear();
    // Without friends there is nothing to ask: the call returns false and sends no query.
    EXPECT_FALSE(manager.InitializeIdsOfSocialUsers(nullptr));
    EXPECT_TRUE(network->requestsTo("user/query").empty());

    manager.SetFriends({true});
    manager.player = nullptr;
    // A missing player does not stop the query, so the call returns true. The reply then leaves
    // the lists unfilled, and a caller must not take true to mean that the lists will follow.
    EXPECT_TRUE(manager.InitializeIdsOfSocialUsers(nullptr));
    answerQuery(true, "[]");
    EXPECT_FALSE(manager.GetSocialUserIdsInitialized());
}

TEST_F(KQSocialManagerTest, AReplyAfterTheManagerIsGoneOnlyReachesTheFriendsData) {
    auto gone = std::make_unique<SocialTestManager>();
    gone->SetFriends({true});
    gone->InitializeIdsOfSocialUsers([] { FAIL() << "the manager is gone"; });
    // The manager goes while its query is still waiting, so the completion held by the network
    // must not touch it when the answer comes.
    gone.reset();
    answerQuery(true, "[]");
    EXPECT_EQ(gameData->replies.size(), 1u);
}

TEST_F(KQSocialManagerTest, RandomFriendsComeFromTheFilledListsOnly) {
    manager.SetFriends({true, false});
    // The friends are there, but nothing is drawn before the lists have been filled.
    EXPECT_TRUE(manager.SelectRandFriendIds(3).empty());
    manager.InitializeIdsOfSocialUsers(nullptr);
    answerQuery(true, "[]");
    EXPECT_TRUE(manager.SelectRandFriendIds(0).empty());
    // Asking for three of two friends gives both, without repeats. They come in random order,
    // hence the sort before the comparison.
    std::vector<std::string> both = manager.SelectRandFriendIds(3);
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (std::vector<std::string>{"f1", "f2"}));

    // The friends are replaced without a new query, and the draws below still reach the five new
    // ones.
    manager.SetFriends({true, true, true, true, true});
    std::set<std::string> seenFirst;
    // If each of the five is equally likely to come first, the chance of one missing from 200
    // draws is 0.8 to the power of 200, about 4 in 10^20, so a random failure is not a concern.
    for (int draw = 0; draw < 200; ++draw) {
        const std::vector<std::string> two = manager.SelectRandFriendIds(2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        seenFirst.insert(two[0]);
    }
    // Every friend can come first.
    EXPECT_EQ(seenFirst.size(), 5u);
}

TEST_F(KQSocialManagerTest, InvitableFriendsAreThoseWhoDoNotPlay) {
    manager.SetFriends({true, false, false});
    // The ids are appended: what the vector held before stays in front.
    std::vector<std::string> ids = {"kept"};
    manager.GetInvitableFriendIds(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"kept", "f2", "f3"}));
    std::set<std::string> names;
    manager.GetInvitableFriendNames(names);
    EXPECT_EQ(names, (std::set<std::string>{"name f2", "name f3"}));

    LogCapture log;
    // The result is the same object that the friends list holds. The lines below show its limits:
    // f1 plays and is not found, and the name has to match in full, so the beginning "name f"
    // finds nobody.
    EXPECT_EQ(manager.FindInvitableFriendByName("name f3"), manager.friends[2]);
    EXPECT_TRUE(log.contains("1,name f1"));
    EXPECT_EQ(manager.FindInvitableFriendByName("name f1"), nullptr);
    EXPECT_EQ(manager.FindInvitableFriendByName("name f"), nullptr);
}

TEST(KQSocialManagerUserInfoTest, RecordsAreReadFieldByFieldAndBadPropertiesReadAsFrameZero) {
    // The in-game properties are JSON inside a text, so they are parsed a second time. The entries
    // after the first give an empty text, broken JSON, an array and a number there, and a plain
    // text stands where a record should be.
    const Json::Value reply = JsonOf(R"([
        {"account_id": "a1", "name": "Ann", "first_name": "A", "last_name": "N",
         "gender": "f", "locale": "de", "email": "a@x", "photo_url": "http://p/1",
         "ingame_props": "{\"frame\": 3}"},
        {"account_id": "a2", "ingame_props": ""},
        {"account_id": "a3", "ingame_props": "{broken"},
        {"account_id": "a4", "ingame_props": "[1]"},
        "not a record",
        {"account_id": 5, "name": ["x"], "ingame_props": 7}
    ])");
    std::vector<KQSocialUserInfo> records;
    LogCapture log;
    KQSocialManager::ParseUserInfo(reply, records);
    // Six entries give five records: the plain text is skipped, while a record with fields of the
    // wrong kind is kept.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].m_strId, "a1");
    EXPECT_EQ(records[0].m_strName, "Ann");
    EXPECT_EQ(records[0].m_strFirstName, "A");
    EXPECT_EQ(records[0].m_strLastName, "N");
    EXPECT_EQ(records[0].m_strGender, "f");
    EXPECT_EQ(records[0].m_strLocale, "de");
    EXPECT_EQ(records[0].m_strEmail, "a@x");
    EXPECT_EQ(records[0].m_strPhotoUrl, "http://p/1");
    EXPECT_EQ(records[0].m_kInGameProps, JsonOf(R"({"frame": 3})"));
    // Whatever cannot be read as an object becomes frame 0, so callers find a frame in each
    // record.
    for (size_t index = 1; index < records.size(); ++index) {
        EXPECT_EQ(records[index].m_kInGameProps, JsonOf(R"({"frame": 0})")) << index;
    }
    // Index 4 is the sixth entry, since the fifth was skipped. Its numeric id and its array for a
    // name both read as empty text.
    EXPECT_EQ(records[4].m_strId, "");
    EXPECT_EQ(records[4].m_strName, "");
    EXPECT_TRUE(log.contains("no object", 2));
}

TEST(KQSocialManagerUserInfoTest, OnlyANonEmptyListOfRecordsIsASuccess) {
    auto network = std::make_shared<FakeGameNetwork>();
    KQGameNetwork::SetBackend(network);
    struct Case {
        bool ok;
        const char* reply;
        bool success;
        size_t records;
    };
    // An empty list counts as a failure although the request went through. In the last case the
    // reply holds a good record, but the request failed, so no records are passed on.
    for (const Case& test :
         {Case{true, R"([{"account_id": "a1"}])", true, 1}, Case{true, "[]", false, 0},
          Case{true, "{}", false, 0}, Case{false, R"([{"account_id": "a1"}])", false, 0}}) {
        SCOPED_TRACE(test.reply);
        network->otherRequests.clear();
        // Both values start out wrong on purpose: the checks can only pass if the function was
        // called.
        bool success = !test.success;
        size_t count = 99;
        KQSocialManager::LoadSocialUserInfo(
            {"a1"}, [&](bool ok, const std::vector<KQSocialUserInfo>& records) {
                success = ok;
                count = records.size();
            });
        const auto requests = network->requestsTo("userinfo/get");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].payload, JsonOf(R"({"ids": ["a1"]})"));
        requests[0].completion(test.ok, JsonOf(test.reply));
        EXPECT_EQ(success, test.success);
        EXPECT_EQ(count, test.records);
    }
}

TEST(KQSocialManagerFactoryTest, UnregisteredTypesMakeNoManager) {
    LogCapture log;
    // An unregistered type gives a null pointer and a log line, so callers have to check the
    // result.
    EXPECT_EQ(KQSocialManager::Create(6, nullptr), nullptr);
    EXPECT_TRUE(log.contains("Create, create social manager: 6"));
    EXPECT_TRUE(log.contains("Unknown social manager type", 2));
    for (KQSocialManager::TYPE type : {2, 3, 4, 6, -1, 9}) {
        EXPECT_FALSE(KQSocialManager::IsTypeSupported(type)) << type;
    }
    EXPECT_EQ(KQSocialManager::Create(9, nullptr), nullptr);
    EXPECT_EQ(KQSocialManager::GetGameSocialType(), KQSocialManager::kTypeProxy);
    // Type 0 can be made without a registration in this code and accepts a null store.
    std::shared_ptr<KQSocialManager> none = KQSocialManager::Create(0, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetType(), 0);
}

TEST(KQSocialManagerFactoryDeathTest, ANetworkManagerSwitchesOnlyToItsOwnType) {
    SocialTestManager manager(7);
    EXPECT_TRUE(manager.CanSwitchSocialManager(7));
    EXPECT_FALSE(manager.CanSwitchSocialManager(8));
    // Switching to its own type is accepted without effect on the program; type 8 ends it. Callers
    // that are not sure of the type should ask CanSwitchSocialManager first.
    manager.SwitchSocialManager(7);
    EXPECT_FATAL(manager.SwitchSocialManager(8), "Switch social manager type not match");
}

}  // namespace
