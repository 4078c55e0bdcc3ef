/*
 * Drives the Facebook social manager against a fake bridge and checks what it answers, stores and
 * sends. A test starts an operation, then plays the SDK's part itself: it calls an fb...Callback
 * method with a status code, a text and a payload, and reads the recorded answers, the login state
 * and the bridge's call log. Both stores belong to the fixture and outlive a manager, so building
 * a new manager acts as an app restart that keeps the saved data. A login takes two replies, the
 * session first and the profile second, and friends, requests and stories depend on it.
 */
#include "Classes/Social/Networks/KQSocialManagerQorFB.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialUser.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/JsonOf.h"
#include "support/Data/LocalizationFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/MemoryStore.h"
#include "support/Social/FakeFacebookBridge.h"

namespace {

using testing_support::FakeFacebookBridge;
using testing_support::FakeGameNetwork;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// A friend who plays the game.
QorSocialBasicUserInfo Player(const char* id, const char* name, const char* picUrl) {
    QorSocialBasicUserInfo info;
    info.m_strId = id;
    info.m_strName = name;
    info.m_strPicUrl = picUrl;
    info.m_bInstalled = true;
    return info;
}

// An app request from the sender with the data text.
QorFacebookIncomingRequest Request(const char* id, const char* senderId, const char* data) {
    QorFacebookIncomingRequest request;
    request.m_strRequestId = id;
    request.m_strSenderId = senderId;
    request.m_strData = data;
    return request;
}

// One recorded login completion. The result is held as a plain number: these tests see 0 for
// success, 2 for failure, 3 for a closed session and 4 for an unregister that is not offered.
struct LoginAnswer {
    int32_t result;
    int32_t code;
    std::string message;
    // Compares all three members, so a single EXPECT_EQ can check whole lists of answers.
    bool operator==(const LoginAnswer&) const = default;
};

// Texts are looked up in an empty english table, so they read as their keys.
class KQSocialManagerQorFBTest : public testing_support::LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        installPackage({{"tables/locale/english.json", testing_support::KeyValueText({})}});
        // The fixture keeps its own shared pointer to the network, which lets a test look up the
        // server requests made through it.
        KQGameNetwork::SetBackend(network);
        make();
    }

    // Replaces the manager by a new one over the same two stores. Login state, friends and pending
    // callbacks start afresh, while whatever the previous manager saved can still be read.
    void make() {
        auto fake = std::make_unique<FakeFacebookBridge>();
        // The raw pointer must be taken before the unique_ptr is moved away. The manager then owns
        // the fake, so the pointer is good only as long as that manager lives; each call of make()
        // points it at the new one.
        bridge = fake.get();
        KQSocialNetworkPeers peers;
        peers.resetAdTimer = [this] { ++adTimerResets; };
        // Echoes the key, so the call log shows which setting was asked for: DEEPLINK_URL reads as
        // "config DEEPLINK_URL".
        peers.configText = [](const std::string& key) { return "config " + key; };
        peers.serverUrl = [] { return std::string("http://game.test"); };
        KQSocialManagerQorFB::ObjectIds ids{
            "oid-give-heart",  "oid-ask-heart", "oid-ask-help",           "oid-ask-unlock",
            "oid-give-unlock", "oid-give-help", "http://pic/%s?w=%d&h=%d"};
        manager = std::make_shared<KQSocialManagerQorFB>(&cacheStore, &messageStore,
                                                         std::move(fake), peers, ids);
    }

    // Every completion is appended and none is overwritten. Comparing the whole list therefore
    // also proves that a login was answered just once, while back() gives the latest answer.
    KQSocialManager::LoginCompletion recordLogin() {
        return [this](KQ_SOCIAL_LOGIN_RESULT result, int32_t code, const std::string& message) {
            logins.push_back({result, code, message});
        };
    }

    static QorSocialUserInfo Profile(const std::string& id = "me") {
        QorSocialUserInfo profile;
        profile.m_strId = id;
        profile.m_strName = "Mia";
        profile.m_strEmail = "mia@test";
        return profile;
    }

    // Logs in with a profile reply.
    void logIn(const std::string& id = "me") {
        // Must not be called while another login is running, because a second Login in that state
        // is fatal. It also adds an entry to logins.
        manager->Login(recordLogin());
        manager->fbSessionCallback(200, "opened");
        // The profile lives only until this method returns, so tests that read the current user
        // later rely on the manager having kept its own data.
        const QorSocialUserInfo profile = Profile(id);
        manager->fbUserDetailCallback(211, "", &profile);
    }

    // Keeps the order of GetFriends, so the tests check the merge order as well as the members.
    std::vector<std::string> friendIds() const {
        std::vector<std::string> ids;
        for (const auto& user : manager->GetFriends()) {
            ids.push_back(user->GetUserID());
        }
        return ids;
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    // Managers hold plain pointers to both stores. They are declared before the manager, so they
    // are destroyed after it.
    MemoryStore cacheStore;
    MemoryStore messageStore;
    // Not owned: it points into the current manager's bridge.
    FakeFacebookBridge* bridge = nullptr;
    std::shared_ptr<KQSocialManagerQorFB> manager;
    std::vector<LoginAnswer> logins;
    int adTimerResets = 0;
};

TEST_F(KQSocialManagerQorFBTest, ASessionAndAProfileLogThePlayerIn) {
    manager->Login(recordLogin());
    // The states seen in these tests are 0 for logged out, 1 for logged in, 2 while a login runs
    // and 3 while a logout runs.
    EXPECT_EQ(manager->GetLoginState(), 2);
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"Login"});
    manager->fbSessionCallback(200, "opened");
    // An open session is not yet a login: the state stays at 2 and the profile is requested first.
    EXPECT_EQ(manager->GetLoginState(), 2);
    EXPECT_EQ(bridge->calls.back(), "FetchUserInfo");
    const QorSocialUserInfo profile = Profile();
    manager->fbUserDetailCallback(211, "", &profile);

    // The player is told the session's code 200, not the 211 of the profile reply.
    EXPECT_EQ(logins, (std::vector<LoginAnswer>{{0, 200, "Login successful"}}));
    EXPECT_EQ(manager->GetLoginState(), 1);
    ASSERT_NE(manager->GetCurrentUser(), nullptr);
    EXPECT_EQ(manager->GetCurrentUser()->GetUserEmail(), "mia@test");
    EXPECT_EQ(manager->GetCurrentUser()->GetPhotoPath(), "http://pic/me?w=100&h=100");
    EXPECT_EQ(manager->GetCachedUserId(), "me");
    bool fetched = false;
    // The profile is already held, so the answer arrives before the call returns. That is why the
    // lambda can safely write to a local and be checked right below.
    manager->FetchUserInfo([&](bool ok, std::shared_ptr<KQSocialUserInfo> info) {
        fetched = ok && info && info->m_strName == "Mia";
    });
    EXPECT_TRUE(fetched);
    // The whole login, with its two replies, resets the ad timer once.
    EXPECT_EQ(adTimerResets, 1);

    // Logged in with a session open: answered at once, the bridge is not asked.
    manager->ClearSession();
    bridge->sessionActive = true;
    // Empties the log so that the check below covers the second Login alone.
    bridge->calls.clear();
    manager->Login(recordLogin());
    // No SDK reply took part, so the code is 0 and the text is empty.
    EXPECT_EQ(logins.back(), (LoginAnswer{0, 0, ""}));
    EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(KQSocialManagerQorFBTest, AFailedProfileFallsBackToTheCachedPlayerOfThisNetworkOnly) {
    // This login writes the player to cacheStore, which the manager built next reads.
    logIn();
    make();  // a new start without network
    manager->Login(recordLogin());
    manager->fbSessionCallback(200, "opened");
    // A failed reply carries no profile, so the payload is null and must not be read.
    manager->fbUserDetailCallback(500, "offline", nullptr);
    // The fallback counts as a full success with result 0; only the text tells it from a fresh
    // profile.
    EXPECT_EQ(logins.back(), (LoginAnswer{0, 200, "Login successful (Cache)"}));
    EXPECT_EQ(manager->GetLoginState(), 1);
    EXPECT_EQ(manager->GetCurrentUser()->GetUserID(), "me");

    // A cache written by another network does not stand for a Facebook player.
    MemoryStore otherNetwork(
        R"([{"isuser": true, "installed": true, "id": "gp1", "name": "G", "photo": "",
             "network": 5}])");
    // Replaces the content while the address stays the same, so the next manager gets the same
    // pointer and reads the new text. The entry's network 5 differs from the type 8 this manager
    // reports, so the entry is passed over.
    cacheStore = otherNetwork;
    make();
    manager->Login(recordLogin());
    manager->fbSessionCallback(200, "opened");
    manager->fbUserDetailCallback(500, "offline", nullptr);
    // The caller gets a fixed code 201 and text in place of the 500 and "offline" of the reply.
    EXPECT_EQ(logins.back(), (LoginAnswer{2, 201, "Get init user info failed"}));
    EXPECT_EQ(manager->GetLoginState(), 0);
    EXPECT_EQ(manager->GetCurrentUser(), nullptr);
}

// After a logout the next session may be anyone's: the player cached before stands for none.
TEST_F(KQSocialManagerQorFBTest, AClosedSessionForgetsTheCachedPlayer) {
    logIn();
    // Logout only starts here; the session callback with 202 completes it and triggers the answer.
    manager->Logout(recordLogin());
    manager->fbSessionCallback(202, "closed");
    EXPECT_EQ(logins.back(), (LoginAnswer{3, 202, "closed"}));
    EXPECT_EQ(manager->GetCurrentUser(), nullptr);
    // The cached id has to go as well as the current user, or the next failed profile would log in
    // as the old player.
    EXPECT_EQ(manager->GetCachedUserId(), "");

    make();  // a later start, another account logging in without network
    manager->Login(recordLogin());
    manager->fbSessionCallback(200, "opened");
    // The same failure that the cache covers in the test above now fails the login, because the
    // cache holds no player.
    manager->fbUserDetailCallback(500, "offline", nullptr);
    EXPECT_EQ(logins.back(), (LoginAnswer{2, 201, "Get init user info failed"}));
    EXPECT_EQ(manager->GetCurrentUser(), nullptr);

    // The next account's profile is cached in its turn.
    logIn("you");
    make();
    manager->Login(recordLogin());
    manager->fbSessionCallback(200, "opened");
    manager->fbUserDetailCallback(500, "offline", nullptr);
    EXPECT_EQ(logins.back(), (LoginAnswer{0, 200, "Login successful (Cache)"}));
    EXPECT_EQ(manager->GetCurrentUser()->GetUserID(), "you");
}

TEST_F(KQSocialManagerQorFBTest, AFailedSessionFailsTheLoginAndAFailedLogoutKeepsThePlayer) {
    manager->Login(recordLogin());
    // A code that does not open the session ends the login at once. Code and text are passed on
    // unchanged, and the state returns to 0, which lets logIn() run next.
    manager->fbSessionCallback(190, "denied");
    EXPECT_EQ(logins.back(), (LoginAnswer{2, 190, "denied"}));
    EXPECT_EQ(manager->GetLoginState(), 0);

    logIn();
    manager->Logout(recordLogin());
    EXPECT_EQ(manager->GetLoginState(), 3);
    // A refused logout goes from state 3 back to 1 with the player still cached. Its answer has
    // result 2, the same as a failed login.
    manager->fbSessionCallback(500, "no");
    EXPECT_EQ(manager->GetLoginState(), 1);
    EXPECT_EQ(logins.back(), (LoginAnswer{2, 500, "no"}));
    EXPECT_EQ(manager->GetCachedUserId(), "me");
}

TEST_F(KQSocialManagerQorFBTest, FriendsAreMergedFromBothListsOnceEachAndThePlayerFirst) {
    logIn();
    const std::vector<QorSocialBasicUserInfo> players = {Player("f1", "Ann", "http://p/1")};
    const std::vector<QorFacebookInviteInfo> invitable = {{"i1", "Ivy", "http://p/i1"}};
    // The second round gets the same replies again, so entries that piled up across updates would
    // show as duplicates.
    for (int update = 0; update < 2; ++update) {
        int done = 0;
        // Adds 1 for a success and 10 for a failure. A final 1 thus means one answer and a good
        // one, while 2 would be a double answer.
        manager->UpdateFriends([&](bool ok) { done += ok ? 1 : 10; });
        // The invitable reply first: the friends reply must keep it.
        manager->fbInvitableFriendsCallback(651, "", &invitable);
        // One list is not enough: the update is answered only after both replies are in.
        EXPECT_EQ(done, 0);
        manager->fbFriendsCallback(651, "", &players);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(friendIds(), (std::vector<std::string>{"i1", "f1"})) << update;
    }
    EXPECT_EQ(manager->GetSocialUserIds(true), std::vector<std::string>{"f1"});
    // The player is absent from the friends list checked above, yet a lookup by id finds the very
    // same user object.
    EXPECT_EQ(manager->FindFriendById("me"), manager->GetCurrentUser());
    EXPECT_EQ(manager->FindFriendById("nobody"), nullptr);
    std::vector<std::string> invitableIds;
    manager->GetInvitableFriendIds(invitableIds);
    EXPECT_EQ(invitableIds, std::vector<std::string>{"i1"});

    // A failed friends list falls back to the cache; a failed invitable list adds nothing.
    int done = 0;
    manager->UpdateFriends([&](bool ok) { done += ok ? 1 : 10; });
    manager->fbFriendsCallback(500, "", nullptr);
    manager->fbInvitableFriendsCallback(500, "", nullptr);
    // The update still reports success, once, although both lists failed.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(friendIds(), (std::vector<std::string>{"i1", "f1"}));
}

TEST_F(KQSocialManagerQorFBTest, NoFriendsUpdateWhileLoggedOut) {
    // Starts as true, so an update that never answers fails the check just as a wrong answer does.
    bool answer = true;
    manager->UpdateFriends([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(KQSocialManagerQorFBTest, EachRequestKindGoesAsItsAppRequest) {
    logIn();
    bridge->calls.clear();
    manager->GiveFriendHeart({"f1"}, nullptr);
    manager->AskFriendHeart({"f1", "f2"}, nullptr);
    // Without a friend list the request still goes out; its log entry ends after the last bar,
    // with no recipients.
    manager->AskFriendHeart(nullptr);
    manager->AskFriendHelp("Level 7", {"f1"}, nullptr);
    manager->AskFriendUnlock(30, {"f1"}, nullptr);
    manager->GiveFriendUnlock({"f1"}, nullptr);
    manager->GiveFriendHelp({"f1"}, nullptr);
    manager->InviteFriend({"i1"}, nullptr);
    // The level travels as the text "Level 7" in both message and data; the number 5 does not
    // appear in the expected call.
    manager->BeatFriend("Level 7", 5, {"f1"});
    // The data goes in the styled form.
    const auto styled = [](const char* json) { return StyledJsonText(JsonOf(json)); };
    // Pins the exact layout, with three-space indent and closing line break. The expectations
    // below use the same helper and could not notice a change in it.
    EXPECT_EQ(styled(R"({"type":"give heart"})"), "{\n   \"type\" : \"give heart\"\n}\n");
    // Entries must match in number and order. The help text holds "Mia", the name from Profile(),
    // and it appears twice: as the visible message and as custom_message in the data.
    EXPECT_EQ(
        bridge->calls,
        (std::vector<std::string>{
            "SentGift Give Heart | I gave you one heart. Have a great day! | oid-give-heart "
            "| " +
                styled(R"({"type":"give heart"})") + " | f1",
            "AskFor Ask for heart | I ask you for one heart. Come on, help me out! | "
            "oid-ask-heart | " +
                styled(R"({"type":"ask heart"})") + " | f1 f2",
            "AskFor Ask for heart | I ask you for one heart. Come on, help me out! | "
            "oid-ask-heart | " +
                styled(R"({"type":"ask heart"})") + " |",
            "AskFor Ask for help | Mia is trapped at Level 7. Could you help him by sending "
            "extra moves? | oid-ask-help | " +
                styled(
                    R"({"custom_message":"Mia is trapped at Level 7. Could you help him by sending extra moves?","type":"ask help"})") +
                " | f1",
            "AskFor Ask for help | Need help for unlocking new levels. Come on, give me a "
            "hand! | oid-ask-unlock | " +
                styled(R"({"type":"ask unlock"})") + " | f1",
            "SentGift Give Key | I gave you a key to unlock levels. Have a great day! | "
            "oid-give-unlock | " +
                styled(R"({"type":"give unlock"})") + " | f1",
            "SentGift Give Help | I gave you a help. Have a great day! | oid-give-help | " +
                styled(R"({"type":"give help"})") + " | f1",
            "SendMessageToFriends Invite Friends | Let’s play Glimmerwood with friends. I’m "
            "waiting for you, join me！ | |  | i1",
            "SendTurnNotification Beat Friends | Catch up, I just overtook you on Level 7! | "
            "| " +
                styled(R"({"level":"Level 7","type":"beat"})") + " | f1"}));
}

TEST_F(KQSocialManagerQorFBTest, ANewRequestTellsTheUnansweredOneThatNothingWasSent) {
    logIn();
    std::vector<std::vector<std::string>> answers;
    auto record = [&](const std::vector<std::string>& ids) { answers.push_back(ids); };
    manager->AskFriendHeart(record);
    // The send reply does not say which request it belongs to, so only one can wait at a time.
    // Starting this one answers the earlier one with an empty list.
    manager->GiveFriendHeart({"f1"}, record);
    EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{{}}));
    const std::vector<std::string> sent = {"f1"};
    manager->fbSendRequestCallback(0, "", &sent);
    manager->fbSendRequestCallback(0, "", &sent);  // nothing is pending any more
    EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{{}, {"f1"}}));

    // Logged out: nothing is sent and nobody is answered.
    manager->ClearSession();
    bridge->calls.clear();
    manager->GiveFriendHeart({"f1"}, record);
    EXPECT_TRUE(bridge->calls.empty());
    // Still 2: while logged out the callback is dropped without even an empty list.
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(KQSocialManagerQorFBTest, TheAppsSettingsAreReadFromTheDeploymentSettings) {
    // Ids of 15 and 16 digits pass. The others sit just outside the rule: 14 digits, 17 digits,
    // and 15 characters ending in a letter. The give help setting is left out altogether.
    KQDeployConfig::GetInstance().LoadJson(JsonOf(R"({
        "facebook_give_heart_object_id": "123456789012345",
        "facebook_ask_heart_object_id": "1234567890123456",
        "facebook_ask_help_object_id": "12345678901234",
        "facebook_ask_unlock_object_id": "12345678901234567",
        "facebook_give_unlock_object_id": "12345678901234x",
        "facebook_picture_url": "https://pic.test/%s?w=%d&h=%d"})"));
    LogCapture log;
    KQSocialManagerQorFB::ObjectIds ids = KQSocialManagerQorFB::ObjectIds::FromDeployConfig();
    EXPECT_EQ(ids.giveHeart, "123456789012345");
    EXPECT_EQ(ids.askHeart, "1234567890123456");
    EXPECT_EQ(ids.askHelp, "");
    EXPECT_EQ(ids.askUnlock, "");
    EXPECT_EQ(ids.giveUnlock, "");
    EXPECT_EQ(ids.giveHelp, "");
    EXPECT_EQ(ids.pictureUrlTemplate, "https://pic.test/%s?w=%d&h=%d");
    const std::string noObjectId = " is no object id of 15 or 16 digits";
    // A malformed id is reported by the manager class, while an absent one is reported by
    // KQDeployConfig, hence the different last line.
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "KQSocialManagerQorFB, setting facebook_ask_help_object_id" + noObjectId,
                  "KQSocialManagerQorFB, setting facebook_ask_unlock_object_id" + noObjectId,
                  "KQSocialManagerQorFB, setting facebook_give_unlock_object_id" + noObjectId,
                  "KQDeployConfig, setting facebook_give_help_object_id is not set"}));

    KQDeployConfig::GetInstance().LoadJson(
        JsonOf(R"({"facebook_picture_url": "https://pic.test/me.png"})"));
    log.clear();
    ids = KQSocialManagerQorFB::ObjectIds::FromDeployConfig();
    // A template without %s would give every player the same picture address, so it is dropped and
    // reads as empty.
    EXPECT_EQ(ids.pictureUrlTemplate, "");
    EXPECT_TRUE(log.contains(
        "KQSocialManagerQorFB, setting facebook_picture_url holds no %s for the user id", 2));
    // The settings are a singleton that outlives the test, so they are reset to keep these values
    // out of later tests.
    KQDeployConfig::GetInstance().Reset();
}

// Without its object id the app request would reach no one; the caller learns nothing went.
TEST_F(KQSocialManagerQorFBTest, ARequestKindWithoutItsObjectIdIsNotSent) {
    // Built by hand because make() always supplies the object ids; here that argument is left out.
    auto fake = std::make_unique<FakeFacebookBridge>();
    bridge = fake.get();
    manager = std::make_shared<KQSocialManagerQorFB>(&cacheStore, &messageStore, std::move(fake),
                                                     KQSocialNetworkPeers());
    logIn();
    bridge->calls.clear();
    std::vector<std::vector<std::string>> answers;
    LogCapture log;
    manager->AskFriendHelp("Level 7", {"f1"},
                           [&](const std::vector<std::string>& ids) { answers.push_back(ids); });
    // The refusal must also cope with having no callback to tell.
    manager->GiveFriendHeart({"f1"}, nullptr);
    // Invitations use no object id, so this is the one call that still reaches the bridge.
    manager->InviteFriend({"i1"}, nullptr);
    EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{{}}));
    EXPECT_TRUE(log.contains(
        "KQSocialManagerQorFB, no object id for \"ask help\" requests: nothing is sent", 2));
    EXPECT_TRUE(log.contains(
        "KQSocialManagerQorFB, no object id for \"give heart\" requests: nothing is sent", 2));
    // A fatal check, since the next line reads element 0.
    ASSERT_EQ(bridge->calls.size(), 1u);
    // With a start position of 0, rfind matches only at the beginning, so this tests the prefix.
    EXPECT_EQ(bridge->calls[0].rfind("SendMessageToFriends", 0), 0u) << bridge->calls[0];
}

// Incoming requests are outside input: each one without a data object of a Facebook type
// adds nothing.
TEST_F(KQSocialManagerQorFBTest, IncomingRequestsAreDeletedOnFacebookAndKeptInTheMessageStore) {
    logIn();
    int newRequests = 0;
    manager->SetNewRequestCallback([&] { ++newRequests; });
    // Only r1 and r2 can be kept. The others fail in one way each: an unknown type, broken JSON, a
    // type that is a number, and an array in place of an object.
    const std::vector<QorFacebookIncomingRequest> incoming = {
        Request("r1", "f1", R"({"type": "beat", "level": 25})"),
        Request("r2", "f2", R"({"type": "ask help", "custom_message": "help!"})"),
        Request("r3", "f3", R"({"type": "give crystal"})"),
        Request("r4", "f4", "{broken"),
        Request("r5", "f5", R"({"type": 3})"),
        Request("r6", "f6", R"(["give heart"])")};
    bridge->calls.clear();
    manager->fbRecieveRequestCallback(703, "", &incoming);
    // Unusable requests are deleted too, all six in one call.
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"DeleteRequests r1 r2 r3 r4 r5 r6"});
    LogCapture log;
    for (const auto& request : incoming) {
        manager->fbDeleteRequestCallback(801, "", request.m_strRequestId);
    }
    manager->fbDeleteRequestCallback(800, "", "r1");
    manager->fbDeleteRequestCallback(801, "", "unknown");
    // Higher than the two requests kept, so the callback's count must not be taken as the number
    // of new entries.
    EXPECT_EQ(newRequests, 7);

    const std::vector<KQSocialRequest> pending = manager->GetRequests();
    // The later reply for r1 and the one for an unknown id have added nothing.
    ASSERT_EQ(pending.size(), 2u);
    // The level arrives as the number 25 and is kept as the text "25" in param1.
    EXPECT_EQ(pending[0].toJSON(), JsonOf(R"({"type": 2, "firend_id": "f1", "req_id": "r1",
        "msg": "", "param1": "25", "param2": "", "param3": "", "source": 1})"));
    EXPECT_EQ(pending[1].m_iType, KQSocialRequest::kAskHelp);
    EXPECT_EQ(pending[1].m_strMessage, "help!");
    // Requests are saved under the id of the logged-in player, here "me".
    EXPECT_EQ(JsonOf(messageStore.text())["requests"]["me"].size(), 2u);

    // Consuming a Facebook request removes it without any server call.
    manager->ConsumeRequest({pending[0]});
    EXPECT_EQ(manager->GetRequests().size(), 1u);
    EXPECT_TRUE(network->requestsTo("message/delete").empty());
}

TEST_F(KQSocialManagerQorFBTest, StoriesArePostedWithThePlayersNameAndAreAnswered) {
    bool posted = true;
    manager->PostGameMessage("cap", "msg", "link", [&](bool ok) { posted = ok; });
    EXPECT_FALSE(posted);  // not logged in

    // Set before the login, so the token is there when the story is posted.
    bridge->accessToken = "token";
    logIn();
    bridge->calls.clear();
    std::vector<bool> answers;
    // The placeholder !NAME is replaced by the player's name, which turns "!NAME won" into "Mia
    // won".
    manager->PostGameMessage("cap", "!NAME won", "http://link",
                             [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(bridge->calls,
              std::vector<std::string>{"PostStory Glimmerwood | cap | Mia won | http://link | "
                                       "config DEEPLINK_URL"});
    // The first story is still unanswered, so starting a second one answers it with false. The 302
    // reply then belongs to the second, which gives false, true.
    manager->PostGameMessage("cap", "again", "", [&](bool ok) { answers.push_back(ok); });
    manager->fbMessageCallback(302, "");
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(KQSocialManagerQorFBTest, AnAutomaticPostNeedsTheProgressRecordsPermission) {
    logIn();
    bridge->calls.clear();
    bool called = false;
    // No progress record: it may not post, and nothing is answered.
    manager->AutoPostMessage("get", "event", "t", "d", "i", [&](bool) { called = true; });
    // This differs from PostGameMessage, which answers false when it may not post.
    EXPECT_FALSE(called);
    EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(KQSocialManagerQorFBTest, UnregisterAndInvitingOneFriendAreNotOffered) {
    manager->Unregister(recordLogin());
    // Answered at once, without a login and without a bridge reply.
    EXPECT_EQ(logins.back(), (LoginAnswer{4, 0, ""}));
    // The callback must never run; calling it would fail the test.
    manager->InviteOneFriend("f1", [](bool) { FAIL() << "not offered"; });
    EXPECT_EQ(manager->GetType(), 8);
    EXPECT_TRUE(manager->CanGetNoInstalledFriends());
}

TEST_F(KQSocialManagerQorFBTest, FriendsAreEmptyWhileAReplyIsHandled) {
    logIn();
    const std::vector<QorSocialBasicUserInfo> players = {Player("f1", "Ann", "")};
    // A missing completion is allowed; the replies are still merged.
    manager->UpdateFriends(nullptr);
    manager->fbFriendsCallback(651, "", &players);
    manager->fbInvitableFriendsCallback(500, "", nullptr);
    ASSERT_EQ(friendIds(), std::vector<std::string>{"f1"});
    // A value that neither an empty nor a filled list would give, so a callback that never ran is
    // noticed.
    size_t seenInReply = 99;
    manager->Logout([&](KQ_SOCIAL_LOGIN_RESULT, int32_t, const std::string&) {
        seenInReply = manager->GetFriends().size();
    });
    // The logout has to fail here: the player stays logged in, so the friends can be seen again
    // afterwards.
    manager->fbSessionCallback(500, "logout failed");
    // Code running inside a completion sees no friends, even though the list is back once the
    // reply has been handled. A completion must therefore not rely on GetFriends.
    EXPECT_EQ(seenInReply, 0u);
    EXPECT_EQ(friendIds(), std::vector<std::string>{"f1"});
}

TEST(KQSocialManagerQorFBDeathTest, LoginOutsideTheLoggedOutStateIsAProgrammingError) {
    MemoryStore cache;
    MemoryStore messages;
    KQSocialManagerQorFB manager(&cache, &messages, std::make_unique<FakeFacebookBridge>(), {});
    // The fake bridge is given no reply, so this login keeps running and the next one meets state
    // 2.
    manager.Login(nullptr);
    EXPECT_FATAL(manager.Login(nullptr), "login invalid state");
}

}  // namespace
