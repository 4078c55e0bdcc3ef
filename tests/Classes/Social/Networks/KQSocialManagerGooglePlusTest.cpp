/*
 * Runs the Google Plus manager against a fake bridge that records its calls. The tests play the
 * platform: after Login they call OnAuthCallback, then OnGetUserInfoCallback, and after a share
 * OnShareCallback. The player and friends go to a store, from which a new manager can log in when
 * the profile reply fails. Requests to friends are a share through the bridge and, for some kinds,
 * a "message/add" call to the game server. Ids carry the prefix gp inside the game and go to the
 * bridge without it.
 */
#include "Classes/Social/Networks/KQSocialManagerGooglePlus.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/Networks/KQSocialUsersGP.h"
#include "support/Data/JsonOf.h"
#include "support/Data/LocalizationFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/MemoryStore.h"
#include "support/Social/FakeGooglePlusBridge.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::FakeGooglePlusBridge;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// Login results as plain numbers: the tests expect 0 for a login, be it from the network or the
// cache, 2 with code -1 for a failed one, and 3 for a logout or unregister.
struct LoginAnswer {
    int32_t result;
    int32_t code;
    std::string message;
    bool operator==(const LoginAnswer&) const = default;
};

QorGooglePlus_UserInfo User(const std::string& id, const std::string& name) {
    QorGooglePlus_UserInfo info;
    info.m_strUserId = id;
    info.m_strDisplayName = name;
    info.m_strImage = "http://img/" + id;
    info.m_strGender = "f";
    info.m_strLanguage = "de";
    info.m_bInstalled = true;
    return info;
}

// Texts are looked up in an empty english table, so they read as their keys.
class KQSocialManagerGooglePlusTest : public testing_support::LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        installPackage({{"tables/locale/english.json", testing_support::KeyValueText({})}});
        KQGameNetwork::SetBackend(network);
        make();
    }

    // Replaces the manager on the same stores and bridge, which is how the tests act out a
    // restart: the player and friends a new one knows come from the stores.
    void make() {
        // Without this the assignment below would destroy the old manager only after the new one
        // is built, and both would share the stores and the bridge for a moment.
        manager.reset();
        KQSocialNetworkPeers peers;
        peers.resetAdTimer = [this] { ++adTimerResets; };
        peers.configText = [](const std::string& key) { return "icon-" + key; };
        peers.serverUrl = [] { return std::string("http://game.test"); };
        manager =
            std::make_shared<KQSocialManagerGooglePlus>(&cacheStore, &messageStore, bridge, peers);
    }

    KQSocialManager::LoginCompletion recordLogin() {
        return [this](KQ_SOCIAL_LOGIN_RESULT result, int32_t code, const std::string& message) {
            logins.push_back({result, code, message});
        };
    }

    // Logs in as "gp1" with friends "gp2" .. "gp<1 + count>".
    void logIn(int friendCount = 0) {
        manager->Login(recordLogin());
        manager->OnAuthCallback(true, "");
        manager->OnGetUserInfoCallback(true, "hello", User("1", "Mia"));
        std::vector<QorGooglePlus_UserInfo> friends;
        for (int index = 0; index < friendCount; ++index) {
            // The player is "1", so friends start at 2: with a count of 5, index 0 gives gp2 and
            // index 4 gives gp6.
            friends.push_back(User(std::to_string(index + 2), "Friend"));
        }
        manager->UpdateFriends(nullptr);
        manager->OnGetFriendsCallback(true, "", friends);
        // Tests look at calls by count and position, so those of the login are dropped here. The
        // entries in logins stay.
        bridge.calls.clear();
    }

    std::vector<Json::Value> messagesSent() const {
        std::vector<Json::Value> payloads;
        for (const auto& request : network->requestsTo("message/add")) {
            payloads.push_back(request.payload);
        }
        return payloads;
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    FakeGooglePlusBridge bridge;
    MemoryStore cacheStore;
    MemoryStore messageStore;
    // Declared after the bridge and the stores and so destroyed before them, since it works on
    // them and not on copies.
    std::shared_ptr<KQSocialManagerGooglePlus> manager;
    std::vector<LoginAnswer> logins;
    int adTimerResets = 0;
};

// The login table: each row a start state, the replies, and the outcome.
TEST_F(KQSocialManagerGooglePlusTest, TheLoginRunFollowsTheAuthAndProfileReplies) {
    manager->Login(recordLogin());
    // In these tests 2 is a login under way, 1 is logged in and 0 is neither.
    EXPECT_EQ(manager->GetLoginState(), 2);
    manager->OnAuthCallback(false, "denied");
    EXPECT_EQ(logins.back(), (LoginAnswer{2, -1, "denied"}));
    EXPECT_EQ(manager->GetLoginState(), 0);

    manager->Login(recordLogin());
    manager->OnAuthCallback(true, "");
    // A granted auth is only half of the login: it asks for the profile, and the completion waits
    // for that.
    EXPECT_EQ(bridge.calls.back(), "GetUserInfo");
    manager->OnGetUserInfoCallback(true, "welcome", User("1", "Mia"));
    EXPECT_EQ(logins.back(), (LoginAnswer{0, 0, "welcome"}));
    EXPECT_EQ(manager->GetLoginState(), 1);
    EXPECT_EQ(manager->GetCurrentUser()->GetUserID(), "gp1");
    EXPECT_EQ(manager->GetCachedUserId(), "gp1");

    // Logged in and the bridge still logged in: answered at once.
    manager->ClearSession();
    bridge.loggedIn = true;
    bridge.calls.clear();
    manager->Login(recordLogin());
    EXPECT_EQ(logins.back(), (LoginAnswer{0, 0, ""}));
    EXPECT_TRUE(bridge.calls.empty());

    manager->Logout(recordLogin());
    EXPECT_EQ(logins.back(), (LoginAnswer{3, 0, "Logout successfully"}));
    EXPECT_EQ(manager->GetCurrentUser(), nullptr);
    manager->Unregister(recordLogin());
    EXPECT_EQ(logins.back(), (LoginAnswer{3, 0, "Unregister successfully"}));
}

TEST_F(KQSocialManagerGooglePlusTest, AProfileAfterALogoutFailsTheLoginAndLeavesItPossible) {
    manager->Login(recordLogin());
    manager->OnAuthCallback(true, "");
    manager->Logout(nullptr);
    // The profile is good, but the logout took away the login it belonged to. The waiting
    // completion is still answered, as a failure, and the state goes back to 0 so that the next
    // Login can start.
    manager->OnGetUserInfoCallback(true, "", User("1", "Mia"));
    EXPECT_EQ(logins.back(), (LoginAnswer{2, -1, "Login Failed"}));
    EXPECT_EQ(manager->GetLoginState(), 0);
    manager->Login(recordLogin());
    EXPECT_EQ(manager->GetLoginState(), 2);
}

TEST_F(KQSocialManagerGooglePlusTest, AFailedProfileFallsBackToThisNetworksCachedPlayerOnly) {
    logIn(2);
    make();  // a new start without network
    LogCapture log;
    manager->Login(recordLogin());
    manager->OnAuthCallback(true, "");
    manager->OnGetUserInfoCallback(false, "offline", QorGooglePlus_UserInfo());
    EXPECT_TRUE(log.contains("Login with cache"));
    // Result 0 with the text of the failed reply: the cached player counts as a login.
    EXPECT_EQ(logins.back(), (LoginAnswer{0, 0, "offline"}));
    EXPECT_EQ(manager->GetCurrentUser()->GetUserID(), "gp1");
    // The friends list fails too: the cached friends come back.
    manager->UpdateFriends(nullptr);
    manager->OnGetFriendsCallback(false, "", {});
    EXPECT_EQ(manager->GetSocialUserIds(false), (std::vector<std::string>{"gp2", "gp3"}));

    MemoryStore facebookCache(
        R"([{"isuser": true, "installed": true, "id": "fb1", "name": "F", "network": 8}])");
    // Assigned in place, because managers are given the address of cacheStore. The cached player
    // in it belongs to another network, so the offline login must fail instead of taking him over.
    cacheStore = facebookCache;
    make();
    manager->Login(recordLogin());
    manager->OnAuthCallback(true, "");
    manager->OnGetUserInfoCallback(false, "offline", QorGooglePlus_UserInfo());
    EXPECT_EQ(logins.back(), (LoginAnswer{2, -1, "offline"}));
    EXPECT_EQ(manager->GetCurrentUser(), nullptr);
}

// Each of these ends the bridge's session, so the next login may choose another account.
TEST_F(KQSocialManagerGooglePlusTest, AnEndedSessionForgetsTheCachedPlayer) {
    const std::function<void(KQSocialManagerGooglePlus&)> endings[] = {
        [](KQSocialManagerGooglePlus& m) { m.Logout(nullptr); },
        [](KQSocialManagerGooglePlus& m) { m.Unregister(nullptr); },
        [](KQSocialManagerGooglePlus& m) { m.ClearSession(); },
    };
    for (size_t index = 0; index < std::size(endings); ++index) {
        logIn(1);
        endings[index](*manager);
        EXPECT_EQ(manager->GetCachedUserId(), "") << index;
        // The old manager could forget the player in memory and leave him stored; a new one on the
        // same store shows that the record is gone too.
        make();  // a later start without network
        manager->Login(recordLogin());
        manager->OnAuthCallback(true, "");
        manager->OnGetUserInfoCallback(false, "offline", QorGooglePlus_UserInfo());
        EXPECT_EQ(logins.back(), (LoginAnswer{2, -1, "offline"})) << index;
        EXPECT_EQ(manager->GetCurrentUser(), nullptr) << index;
        manager->UpdateFriends(nullptr);
        manager->OnGetFriendsCallback(false, "", {});
        EXPECT_EQ(manager->GetSocialUserIds(false), std::vector<std::string>{}) << index;
    }
}

TEST_F(KQSocialManagerGooglePlusTest, ARequestIsAShareAndOnSuccessAServerMessage) {
    logIn(1);
    std::vector<std::vector<std::string>> answers;
    auto record = [&](const std::vector<std::string>& ids) { answers.push_back(ids); };
    manager->GiveFriendHeart({"gp12345"}, record);
    // The recorded call has three parts: address, text and recipients. In the address even "-",
    // "_" and "." are escaped, as %2D, %5F and %2E. The image is icon-ICON_URL, the key ICON_URL
    // put through configText from make().
    EXPECT_EQ(
        bridge.calls,
        std::vector<std::string>{
            "ShareToUrl http://game.test/googleplus/share?title=Gift%21&image=icon%2DICON%5FURL&"
            "description=I%20gave%20you%20one%20heart%2E%20Have%20a%20great%20day%21 | I gave you "
            "one heart. Have a great day! | 12345"});
    EXPECT_TRUE(messagesSent().empty());
    manager->OnShareCallback(true, "");
    EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{{"gp12345"}}));
    ASSERT_EQ(messagesSent().size(), 1u);
    EXPECT_EQ(messagesSent()[0], JsonOf(R"({"user_facebook_id": "gp1",
        "to_user_ids": ["gp12345"], "message": "{\"type\":\"give heart\"}\n"})"));

    // A failed share sends nothing and reports no ids.
    manager->GiveFriendUnlock({"gp2"}, record);
    manager->OnShareCallback(false, "");
    EXPECT_EQ(answers.back(), std::vector<std::string>{});
    EXPECT_EQ(messagesSent().size(), 1u);
}

TEST_F(KQSocialManagerGooglePlusTest, EachRequestKindSharesAndMessagesAsItsRowSays) {
    logIn(5);
    struct Case {
        const char* name;
        std::function<void(KQSocialManager::IdsCompletion)> request;
        std::vector<std::string> shareRecipients;
        std::vector<std::string> reported;
        const char* fields;  // null: no message
    };
    // The five friends logIn made. The unlock request below names two of them but reports all
    // five.
    const std::vector<std::string> all = {"gp2", "gp3", "gp4", "gp5", "gp6"};
    const std::vector<Case> cases = {
        {"ask heart",
         [&](auto done) {
             // The player himself, gp1, is in the call and in the reported ids, but must not be
             // among the receivers of the message.
             manager->AskFriendHeart({"gp2", "gp1"}, done);
         },
         {},
         {"gp2", "gp1"},
         R"({"type":"ask heart"})"},
        {"ask heart, picker", [&](auto done) { manager->AskFriendHeart(done); }, {}, {}, nullptr},
        {"ask help",
         [&](auto done) { manager->AskFriendHelp("Level 9", {"gp2"}, done); },
         {},
         {"gp2"},
         R"({"custom_message":"Mia is trapped at Level 9. Could you help him by sending extra moves?","type":"ask help"})"},
        {"ask unlock",
         [&](auto done) {
             manager->AskFriendUnlock(30, {"gp2", "gp3"}, done);
         },
         {},
         all,
         R"({"type":"ask unlock"})"},
        {"give help",
         [&](auto done) { manager->GiveFriendHelp({"gp3"}, done); },
         {"3"},
         {"gp3"},
         R"({"type":"give help"})"},
        {"invite",
         [&](auto done) {
             // None of the three is on the friends list. The share names them, no message goes
             // out, and the report is one empty id instead of the three.
             manager->InviteFriend({"gp7", "gp8", "gp9"}, done);
         },
         {"7", "8", "9"},
         {""},
         nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // One manager serves all rows, so both records are emptied; the counts below would
        // otherwise include the rows before.
        bridge.calls.clear();
        network->otherRequests.clear();
        // Tells a completion that never ran from one that reports no ids, as the picker row does.
        std::vector<std::string> reported = {"not called"};
        test.request([&](const std::vector<std::string>& ids) { reported = ids; });
        ASSERT_EQ(bridge.calls.size(), 1u);
        std::string recipients;
        for (const std::string& id : test.shareRecipients) {
            recipients += " " + id;
        }
        // The recipients end the recorded call, as " 7 8 9" does for the invite. The size is
        // compared first because the unsigned difference would wrap round for a shorter call, and
        // compare throws when the position is past the end.
        EXPECT_TRUE(bridge.calls[0].size() >= recipients.size() &&
                    bridge.calls[0].compare(bridge.calls[0].size() - recipients.size(),
                                            recipients.size(), recipients) == 0)
            << bridge.calls[0];
        manager->OnShareCallback(true, "");
        EXPECT_EQ(reported, test.reported);
        if (test.fields == nullptr) {
            EXPECT_TRUE(messagesSent().empty());
            continue;
        }
        ASSERT_EQ(messagesSent().size(), 1u);
        // The fields stand in alphabetical order because JsonCpp keeps object members sorted, so
        // custom_message comes before type.
        EXPECT_EQ(messagesSent()[0]["message"].asString(), std::string(test.fields) + "\n");
        // Never to the player himself.
        for (const Json::Value& id : messagesSent()[0]["to_user_ids"]) {
            EXPECT_NE(id.asString(), "gp1");
        }
    }
}

TEST_F(KQSocialManagerGooglePlusTest, ABeatNoticeIsMessagedEvenWhenTheShareFails) {
    logIn(1);
    manager->BeatFriend("Level 3", 0, {"gp2"});
    // The message is there before any answer to the share, and the failed share below does not add
    // another.
    ASSERT_EQ(messagesSent().size(), 1u);
    EXPECT_EQ(messagesSent()[0]["message"].asString(),
              "{\"level\":\"Level 3\",\"type\":\"beat\"}\n");
    manager->OnShareCallback(false, "");
    EXPECT_EQ(messagesSent().size(), 1u);

    bool posted = true;
    manager->PostGameMessage("cap", "!NAME did it", "http://pic", [&](bool ok) { posted = ok; });
    // The name replaces !NAME in the visible text, while the address carries it as given. Nothing
    // follows the last bar, as a post names no recipients.
    EXPECT_EQ(bridge.calls.back(),
              "ShareToUrl http://game.test/googleplus/share?title=cap&image=http%3A%2F%2Fpic&"
              "description=%21NAME%20did%20it | Mia did it |");
    manager->OnShareCallback(false, "");
    EXPECT_FALSE(posted);
}

TEST_F(KQSocialManagerGooglePlusTest, AStrangersNameIsAskedForOnce) {
    logIn(1);
    std::vector<std::string> names;
    auto record = [&](bool ok, const std::string& name) { names.push_back(ok ? name : "-"); };
    manager->FetchStrangerName("gp2", record);  // a friend: at once
    manager->FetchStrangerName("x1", record);
    ASSERT_EQ(network->requestsTo("userinfo/get").size(), 1u);
    network->requestsTo("userinfo/get")[0].completion(
        true, JsonOf(R"([{"account_id": "x1", "name": "Xena"}])"));
    manager->FetchStrangerName("x1", record);
    EXPECT_EQ(network->requestsTo("userinfo/get").size(), 1u);
    EXPECT_EQ(names, (std::vector<std::string>{"Friend", "Xena", "Xena"}));

    bool found = false;
    // The player's own record comes from the profile reply: language is read back as locale, the
    // image as photo address, and the id with its prefix.
    manager->FetchUserInfo([&](bool ok, std::shared_ptr<KQSocialUserInfo> info) {
        found = ok && info->m_strId == "gp1" && info->m_strGender == "f" &&
                info->m_strLocale == "de" && info->m_strPhotoUrl == "http://img/1";
    });
    EXPECT_TRUE(found);
}

TEST(KQSocialUsersGPTest, PhotoFileNamesNeverLeaveTheFolder) {
    EXPECT_EQ(KQSocialUserBaseGP::PhotoFileName("gp12345"), "gp12345_photo.jpg");
    // An id with a separator, or an empty one, gets a 32 character name instead, so with
    // _photo.jpg each result has 32 + 10 = 42 characters.
    for (const char* id : {"gp../../x", "gp/etc", "gp\\x", ""}) {
        const std::string name = KQSocialUserBaseGP::PhotoFileName(id);
        EXPECT_EQ(name.find('/'), std::string::npos) << id;
        EXPECT_EQ(name.find('\\'), std::string::npos) << id;
        EXPECT_EQ(name.find(".."), std::string::npos) << id;
        EXPECT_EQ(name.size(), 32u + std::string("_photo.jpg").size()) << id;
    }
}

TEST_F(KQSocialManagerGooglePlusTest, FriendsDuringAProfileReplyAreAProgrammingError) {
    logIn(1);
    // Ends the first login, so that the next one waits for the replies again and its completion
    // runs inside OnGetUserInfoCallback. Calling GetFriends there is fatal, with a text that
    // contains "in callback".
    manager->Logout(nullptr);
    manager->Login(
        [this](KQ_SOCIAL_LOGIN_RESULT, int32_t, const std::string&) { manager->GetFriends(); });
    manager->OnAuthCallback(true, "");
    EXPECT_FATAL(manager->OnGetUserInfoCallback(true, "", User("1", "Mia")), "in callback");
}

}  // namespace
