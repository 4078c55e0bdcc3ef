/*
 * Checks what the runtime does when a user logs in, logs out or is unregistered, mostly by
 * comparing the exact order of calls in the shared journal. A login first binds the logics to the
 * user id and then refreshes them; a social login adds its own calls around these two blocks, so
 * the expected journals are joined from common pieces. Published events and network requests are
 * checked beside the journal. Replies do not come by themselves: a test calls the stored
 * completions, and it lets the queued main thread work run through HandleMessages.
 */
#include <gtest/gtest.h>
#include <json/reader.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialUserInfo.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/CallJournal.h"
#include "support/Data/JsonOf.h"
#include "support/Engine/QuietScene.h"
#include "support/LogCapture.h"
#include "support/Runtime/GameRuntimeFixture.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::CallJournal;
using testing_support::JsonOf;
using testing_support::LogCapture;

// The binding's calls for a user id, in their order (the level logic is the real one).
CallJournal BindingOf(const std::string& userId) {
    // The id is handed to the last three calls alone. The order is part of the expectation: the
    // test of a failed step cuts this list right after KQCrystalStoreLogic::Init.
    return {"KQEventUserData::Init",
            "KQRewardLogic::Init",
            "KQMerchandiseLogic::Init",
            "KQEventStoreLogic::Init",
            "KQCrystalStoreLogic::Init",
            "KQIntroManager::Init",
            "KQAdLogic::Init 300",
            "KQDailyEventLogic::Init",
            "KQLoginRewardLogic::Init",
            "KQStarterPackLogic::Init",
            "KQSocialUserData::SetCurrentUserId " + userId,
            "KQMailManager::SetCurrentUserId " + userId,
            "KQSocialGameData::Init " + userId};
}

// Expected after the binding, whether the binding was completed or broken off.
const CallJournal kRefresh = {
    "KQRewardLogic::InitWhenUserLogin", "KQCrystalStoreLogic::InitWhenUserLogin",
    "KQAdLogic::InitWhenUserLogin", "KQLoginRewardLogic::InitWhenUserLogin",
    "KQWeekendSaleLogic::InitWhenUserLogin"};

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
// Text that does not parse marks the test as failed and is printed, but the test goes on.
Json::Value Parsed(const char* text) {
    Json::Value value;
    EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
    return value;
}

// The first list is taken by value and extended as a copy, so shared lists such as kRefresh stay
// unchanged and calls can be nested.
CallJournal Joined(CallJournal first, const CallJournal& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class RecordingScene : public testing_support::QuietScene<> {
public:
    // The name is copied into a string, so the entry does not depend on the caller's pointer after
    // the call. The parent layer is ignored.
    void pushDialogInParentOf(const char* sceneFile, KQWorldMapLayerBase*) override {
        dialogs.push_back(sceneFile);
    }
    std::vector<std::string> dialogs;
};

class KQGameRuntimeLoginTest : public testing_support::GameRuntimeFixture {
protected:
    // No user is logged in here, since the login itself is under test. The journal is cleared so
    // that the comparisons start after the calls made during the setup.
    void SetUp() override {
        GameRuntimeFixture::SetUp();
        runtime = KQGameRuntimeImpl::GetInstance();
        parts->journal->clear();
        // The enumerators are converted to int because the elements of a braced list in a range
        // loop must share one type.
        for (int id : {10054, int{KQ_GAME_EVENT_LOGIN_SUCCESS}, int{KQ_GAME_EVENT_LOGIN_GUEST}}) {
            m_connections.push_back(QorEventManager::GetInstance()->addEventCallback(
                id, [this](const QorEvent& event) { events.push_back(event.GetEventId()); }));
        }
    }
    // The callbacks hold this fixture's address while the event manager is a singleton, so they
    // are disconnected before the fixture goes away. Doing it before the base TearDown also keeps
    // events published there out of the list.
    void TearDown() override {
        for (auto& connection : m_connections) {
            connection.disconnect();
        }
        GameRuntimeFixture::TearDown();
    }

    std::shared_ptr<KQGameRuntimeImpl> runtime;
    std::vector<int> events;

private:
    // A plain boost connection does not disconnect when it is destroyed, so the connections are
    // kept here for TearDown to close.
    std::vector<boost::signals2::connection> m_connections;
};

TEST_F(KQGameRuntimeLoginTest, AGuestIsBoundUnderTheEmptyIdInTheFixedOrder) {
    runtime->InitWhenUserLogin("");

    EXPECT_TRUE(runtime->IsUserInited());
    EXPECT_EQ(*parts->journal, Joined(BindingOf(""), kRefresh));
    // A fresh installation: the new user is tracked; the guest's row holds the record.
    EXPECT_EQ(events, (std::vector<int>{10054}));
    EXPECT_FALSE(KQDBHandler::GetInstance()->QueryUserProfileById("").empty());
}

TEST_F(KQGameRuntimeLoginTest, AFailedStepEndsTheBindingButTheLogicsAreStillRefreshed) {
    // Makes the fifth step of the binding report a failure.
    parts->crystalStoreLogic->initAnswer = false;

    runtime->InitWhenUserLogin("");

    EXPECT_FALSE(runtime->IsUserInited());
    const CallJournal binding = BindingOf("");
    // The failing call itself is still in the journal, so five entries of the binding remain and
    // the eight after it are missing. The refresh follows directly, but the event of a new user is
    // not published.
    EXPECT_EQ(*parts->journal, Joined(CallJournal(binding.begin(), binding.begin() + 5), kRefresh));
    EXPECT_TRUE(events.empty());
}

TEST_F(KQGameRuntimeLoginTest, ASocialLoginBindsTheUserAndRefreshesItsFriendsAndProfile) {
    // The social manager must have a current user before OnLoginSuccess, which takes the id from
    // there.
    LogInSocial("fb-1");

    runtime->OnLoginSuccess();

    const CallJournal expected =
        Joined(Joined(Joined({"KQInviteFriendLogic::onLogin"}, BindingOf("fb-1")), kRefresh),
               {"KQWeekEventLogic::CheckBlackList", "KQBalloonEventLogic::CheckBlackList",
                "KQAdLogic::ClearAdShowTimeCount", "TrackEventLogin fb-1",
                "KQSocialManager::FetchUserInfo", "KQAdLogic::ShowAdAtSlot 0 0"});
    EXPECT_EQ(*parts->journal, expected);
    EXPECT_TRUE(runtime->GetSetting()->IsLogined());
    EXPECT_EQ(runtime->GetUserData()->GetSocialUserId(), "fb-1");
    const auto invitedFriends = network->requestsTo("api/login");
    ASSERT_EQ(invitedFriends.size(), 1u);
    EXPECT_EQ(invitedFriends[0].payload["user_facebook_id"], "fb-1");
    EXPECT_EQ(events, (std::vector<int>{10054, KQ_GAME_EVENT_LOGIN_SUCCESS}));

    // The friends are refreshed on the main thread.
    parts->journal->clear();
    // The friend update is missing from the journal above because it is queued; handling the
    // messages runs it.
    QorSDKUtil::getInstance()->HandleMessages();
    ASSERT_EQ(parts->socialManager->friendUpdates.size(), 1u);
    // Answering with success sets off the two calls that follow UpdateFriends in the journal.
    parts->socialManager->friendUpdates[0](true);
    EXPECT_EQ(*parts->journal, (CallJournal{"KQSocialManager::UpdateFriends",
                                            "KQSocialManager::InitializeIdsOfSocialUsers",
                                            "KQInviteFriendLogic::onSocialDataUpdated"}));

    // The fetched profile goes to the server with the avatar frame and is kept.
    auto profile = std::make_shared<KQSocialUserInfo>();
    profile->m_strId = "fb-1";
    profile->m_strName = "Ada";
    // Completes the fetch that OnLoginSuccess started; the upload of the profile waits for this
    // answer.
    parts->socialManager->fetches[0](true, profile);
    const auto profiles = network->requestsTo("userinfo/put");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].payload["id"], "fb-1");
    // The properties travel as JSON text inside the JSON payload, so they are parsed once more
    // before the frame can be read.
    EXPECT_EQ(JsonOf(profiles[0].payload["ingame_props"].asString())["frame"], 0);
    EXPECT_TRUE(profiles[0].completion);
    ASSERT_NE(runtime->GetSocialUserInfo(), nullptr);
    EXPECT_EQ(runtime->GetSocialUserInfo()->m_strName, "Ada");
}

TEST_F(KQGameRuntimeLoginTest, TheLoginIsTrackedOnlyTheFirstTimeOnADevice) {
    LogInSocial("fb-1");
    runtime->OnLoginSuccess();
    // Drops the first login, which does track the user, so that the loop below sees the second
    // login alone.
    parts->journal->clear();

    runtime->OnLoginSuccess();

    for (const std::string& call : *parts->journal) {
        // Matches the start of the entry, so a tracking call would be caught whatever user id
        // follows it.
        EXPECT_FALSE(call.starts_with("TrackEventLogin")) << call;
    }
}

TEST_F(KQGameRuntimeLoginTest, ALoginWithoutACurrentUserStopsWithALogLine) {
    LogCapture log;

    runtime->OnLoginSuccess();

    // The invite logic is told of the login before the current user is checked, so its call
    // remains, while no step of the binding is reached.
    EXPECT_EQ(*parts->journal, (CallJournal{"KQInviteFriendLogic::onLogin"}));
    EXPECT_TRUE(
        log.contains("KQGameRuntime::OnLoginSuccess must be called with valid "
                     "SocialManager's current user",
                     2));
    EXPECT_FALSE(runtime->IsUserInited());
}

// Each reply follows one that set the count to 3: a failed request keeps it, any other
// defect sets it to 0.
TEST_F(KQGameRuntimeLoginTest, TheInvitedFriendCountIsTakenOnlyFromAValidReply) {
    const char* valid = R"({"success": true, "data": {"accepted_invite_count": 3}})";
    struct Case {
        bool ok;
        const char* reply;
        int count;
    };
    // After the valid reply and the failed request come a count given as text, a reply that
    // reports no success, a success flag that is not a boolean, data that is an array, and a reply
    // that is an array as a whole.
    for (const Case& reply :
         {Case{true, R"({"success": true, "data": {"accepted_invite_count": 5}})", 5},
          Case{false, "null", 3},
          Case{true, R"({"success": true, "data": {"accepted_invite_count": "3"}})", 0},
          Case{true, R"({"success": false, "data": {"accepted_invite_count": 3}})", 0},
          Case{true, R"({"success": "yes"})", 0},
          Case{true, R"({"success": true, "data": [3]})", 0}, Case{true, "[1, 2]", 0}}) {
        SCOPED_TRACE(reply.reply);
        // Sets the count to 3 before each case, so that a kept count (3), a reset one (0) and a
        // new one (5) can be told apart.
        runtime->GetNumberOfInvitedFriendsCallback(true, Parsed(valid));

        runtime->GetNumberOfInvitedFriendsCallback(reply.ok, Parsed(reply.reply));

        EXPECT_EQ(runtime->getNumberOfInvitedFriends(), reply.count);
    }
}

TEST_F(KQGameRuntimeLoginTest, AGuestLoginOffersTheOpenEventFirstTheBalloonOne) {
    struct Case {
        bool balloonOpen;
        bool weekOpen;
        std::vector<std::string> dialogs;
    };
    // With both events open the balloon dialog alone is shown; the week event gets its turn when
    // the balloon one is closed. With neither open there is no dialog, yet the ad and the guest
    // event are expected in each case.
    for (const Case& open : {Case{true, true, {"EventBalloons.ccbi"}},
                             Case{false, true, {"EventWelcome.ccbi"}}, Case{false, false, {}}}) {
        SCOPED_TRACE(std::to_string(open.balloonOpen) + std::to_string(open.weekOpen));
        // The cast is made on a reference, so it throws if the runtime holds something other than
        // the fake.
        auto& balloon =
            dynamic_cast<testing_support::FakeBalloonEventLogic&>(*runtime->GetBalloonEventLogic());
        auto& week =
            dynamic_cast<testing_support::FakeWeekEventLogic&>(*runtime->GetWeekEventLogic());
        balloon.visible = balloon.open = open.balloonOpen;
        week.visible = week.open = open.weekOpen;
        RecordingScene scene;
        runtime->SetCurrentScene(&scene);
        // The runtime and the journal are shared by the cases, so what the previous pass left is
        // removed first.
        events.clear();
        parts->journal->clear();

        runtime->OnGuestLogin();

        EXPECT_EQ(scene.dialogs, open.dialogs);
        EXPECT_EQ(*parts->journal, (CallJournal{"KQAdLogic::ShowAdAtSlot 0 0"}));
        EXPECT_EQ(events, (std::vector<int>{KQ_GAME_EVENT_LOGIN_GUEST}));
        // The scene lives for one pass, so the runtime must let go of it before it is destroyed.
        runtime->SetCurrentScene(nullptr);
    }
}

TEST_F(KQGameRuntimeLoginTest, APayingUserGetsCrossPromotionAtLogin) {
    parts->adLogic->paidUser = true;

    runtime->OnGuestLogin();

    // The exact comparison also shows that the ad of slot 0, which other guests get, is left out.
    EXPECT_EQ(*parts->journal, (CallJournal{"KQAdLogic::ShowCrossPromotion 0"}));
}

TEST_F(KQGameRuntimeLoginTest, LogoutForgetsTheLoginAndTheFriends) {
    LogInSocial("fb-1");
    runtime->OnLoginSuccess();
    // Accepted beforehand, so that the false expected after the logout is known to come from the
    // logout.
    runtime->GetSetting()->SetToUAccepted(true);
    parts->journal->clear();

    runtime->OnLogout();

    EXPECT_EQ(*parts->journal,
              (CallJournal{"KQSocialGameData::onGameLogout", "KQSocialManager::UnsetSocialUserIds",
                           "KQInviteFriendLogic::onLogout"}));
    EXPECT_FALSE(runtime->GetSetting()->IsLogined());
    EXPECT_FALSE(runtime->GetSetting()->IsToUAccepted());
    EXPECT_EQ(runtime->getNumberOfInvitedFriends(), 0);
}

TEST_F(KQGameRuntimeLoginTest, UnregisteringForgetsOnlyASocialUser) {
    runtime->InitWhenUserLogin("");
    parts->journal->clear();
    // For a guest this does nothing: no logic is told and no deletion is sent.
    runtime->UnRegisterUser();
    EXPECT_TRUE(parts->journal->empty());
    EXPECT_TRUE(network->requestsTo("user/userdata/delete").empty());

    LogInSocial("fb-1");
    runtime->OnLoginSuccess();
    // The row must exist beforehand, or its absence after the call would prove nothing.
    ASSERT_FALSE(KQDBHandler::GetInstance()->QueryUserProfileById("fb-1").empty());
    parts->journal->clear();

    runtime->UnRegisterUser();

    EXPECT_EQ(*parts->journal, (CallJournal{"KQSocialUserData::ClearCurrentUser",
                                            "KQMailManager::ClearCurrentUser"}));
    EXPECT_TRUE(KQDBHandler::GetInstance()->QueryUserProfileById("fb-1").empty());
    const auto deletions = network->requestsTo("user/userdata/delete");
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(deletions[0].payload["user_facebook_id"], "fb-1");
    EXPECT_TRUE(deletions[0].completion);
}

// The account's block holds whatever the record says; without it the record's flag answers.
TEST_F(KQGameRuntimeLoginTest, MessagesAreBlockedByTheSocialAccountOrTheRecord) {
    struct Case {
        bool accountBlocks;
        bool recordBlocks;
        bool blocked;
    };
    // The login provides the user record that holds one of the two flags; the account that holds
    // the other comes from the social manager.
    runtime->InitWhenUserLogin("fb1");
    LogInSocial("fb1");
    // This cast is not checked at run time and relies on LogInSocial having set a FakeSocialUser.
    auto user = std::static_pointer_cast<testing_support::FakeSocialUser>(
        parts->socialManager->currentUser);
    // The four cases are the full truth table of an OR: messages pass when both flags are off, and
    // either flag is enough to block them.
    for (const Case& c : {Case{false, false, false}, Case{false, true, true},
                          Case{true, false, true}, Case{true, true, true}}) {
        user->blocksNotices = c.accountBlocks;
        runtime->GetUserData()->SetBlockSocialMessage(c.recordBlocks);
        EXPECT_EQ(runtime->GetIsBlockSocialMsg(), c.blocked)
            << c.accountBlocks << " " << c.recordBlocks;
    }
}

}  // namespace
