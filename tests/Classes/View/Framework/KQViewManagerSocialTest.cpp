// The view manager's social operations on the game runtime proper and its recording social
// manager: logout and unregistering under a transaction with their alerts, hearts sent with
// their daily mails, invitations, the social pop-ups' retry limit and the screen capture.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameLoginScene.h"
#include "Classes/View/Widgets/KQCCBFBLoginInvite.h"
#include "CrystalStoreStandin.h"
#include "FlowStage.h"
#include "engine/Alert.h"
#include "engine/Rc.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/SceneReader.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/textures/ImageHeader.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeWorldMapLayer.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;

// Fixture at the login scene with no user initialised; tests that need user data call
// InitWhenUserLogin() themselves. The fake social manager stores the completions it is given, and
// a test calls them to play the network's answer. What lies between request and answer, such as an
// open transaction, can therefore be checked.
class KQViewManagerSocialTest : public view_testing::FlowStage {
protected:
    void SetUp() override {
        FlowStage::SetUp();
        run(GameLoginScene::scene());
        // The list of shown alerts is static and outlives a test; without clearing it the checks
        // for exactly one alert would count older ones.
        engine::Alert::clearShown();
    }
    // The tests lend the runtime a map they own themselves, so the runtime must not keep its
    // address.
    void TearDown() override { m_pRuntime->SetWorldMapLayer(nullptr); }

    // Refers to the same object the runtime works with, so a state set here is what the view
    // manager sees on its next call.
    testing_support::FakeSocialManager& social() { return *parts->socialManager; }
};

// The count goes to 1 with the request and back to 0 with the answer, whether it is a failure or a
// success. A failure also raises one alert; a success clears the login flag and returns to the
// login view.
TEST_F(KQViewManagerSocialTest, ALogoutHoldsATransactionUntilItsAnswerAndAFailureIsAlerted) {
    social().loginState = KQSocialManager::kLoginStateLoggedIn;
    m_pView->LogoutSocial();
    EXPECT_EQ(m_pView->GetTransactionCount(), 1);
    // Checked before the call because calling an empty std::function throws.
    ASSERT_TRUE(social().logoutCompletion);
    social().logoutCompletion(KQ_SOCIAL_LOGOUT_FAILED, 7, "offline");
    EXPECT_EQ(m_pView->GetTransactionCount(), 0);
    ASSERT_EQ(engine::Alert::shown().size(), 1u);
    EXPECT_EQ(engine::Alert::shown()[0].text, "Logout failed!");

    // Set to true first, so that the false read below is the logout's doing.
    m_pRuntime->GetSetting()->SetLogined(true);
    m_pView->LogoutSocial();
    social().logoutCompletion(KQ_SOCIAL_LOGGED_OUT, 0, "");
    EXPECT_EQ(m_pView->GetTransactionCount(), 0);
    EXPECT_FALSE(m_pRuntime->GetSetting()->IsLogined());
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOGIN);
}

// No network login exists in either half. With a stored social id the call changes nothing,
// neither the view nor the transaction count. With an empty id, a guest, it clears the login flag
// and goes to the login view without asking the network.
TEST_F(KQViewManagerSocialTest, AnUnregisterWithoutALoginOnlyReturnsAGuestToTheLoginScene) {
    m_pRuntime->InitWhenUserLogin("");
    m_pRuntime->GetUserData()->SetSocialUserId("fb1");
    m_pView->SwitchGameScene(LOADING_PICKED_SCENE, 1);
    m_pView->UnregisterSocial();
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
    EXPECT_EQ(m_pView->GetTransactionCount(), 0);

    m_pRuntime->GetUserData()->SetSocialUserId("");
    m_pRuntime->GetSetting()->SetLogined(true);
    m_pView->UnregisterSocial();
    EXPECT_FALSE(m_pRuntime->GetSetting()->IsLogined());
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOGIN);
}

// The failed answer closes the transaction and shows an alert. The terms are marked accepted just
// before the second try, so their clearing can be put down to the successful answer.
TEST_F(KQViewManagerSocialTest, AFailedUnregisterIsAlertedAndADoneOneClearsTheTerms) {
    social().loginState = KQSocialManager::kLoginStateLoggedIn;
    m_pView->UnregisterSocial();
    ASSERT_TRUE(social().unregisterCompletion);
    social().unregisterCompletion(KQ_SOCIAL_LOGIN_FAILED, 1, "x");
    EXPECT_EQ(m_pView->GetTransactionCount(), 0);
    ASSERT_EQ(engine::Alert::shown().size(), 1u);
    EXPECT_EQ(engine::Alert::shown()[0].text, "Unregister failed!");

    m_pRuntime->GetSetting()->SetToUAccepted(true);
    m_pView->UnregisterSocial();
    social().unregisterCompletion(KQ_SOCIAL_LOGGED_OUT, 0, "");
    EXPECT_FALSE(m_pRuntime->GetSetting()->IsToUAccepted());
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOGIN);
}

// Adds a logged-in player "me" to the social fixture. The qualified call in SetUp goes past the
// recording override to the base class, because the daily limits tested here depend on its
// counters.
class KQViewManagerHeartsTest : public KQViewManagerSocialTest {
protected:
    void SetUp() override {
        KQViewManagerSocialTest::SetUp();
        LogInSocial("me");
        // The runtime's recording social data, with the counters of the real one.
        m_pRuntime->GetSocialUserData()->KQSocialUserData::SetCurrentUserId("me");
    }
    // Counts the mails by the start of their line, since the rest of it varies. The space after
    // the 1 keeps a type such as 10 from matching.
    int heartMails() const {
        return static_cast<int>(std::count_if(
            parts->journal->begin(), parts->journal->end(),
            [](const std::string& line) { return line.starts_with("KQMailManager::AddMail 1 "); }));
    }
};

// Two daily rules meet here. A friend gets one heart a day, so a is dropped from the second
// request. Three hearts a day leave a mail: a and b use two, c the third, and d is given a heart
// without one, hence 2 mails and then 1.
TEST_F(KQViewManagerHeartsTest, HeartsGoOnceADayToEachFriendAndOnlyThreeLeaveAMail) {
    std::vector<std::vector<std::string>> done;
    auto noteSent = [&done](const std::vector<std::string>& sent) { done.push_back(sent); };
    EXPECT_TRUE(m_pView->SendHeart({"a", "b"}, noteSent));
    EXPECT_EQ(m_pView->GetTransactionCount(), 1);
    ASSERT_EQ(social().heartCompletions.size(), 1u);
    // Stands for the network's answer. The transaction ends and the caller's callback runs at this
    // point, not when the request is made.
    social().heartCompletions[0]({"a", "b"});
    EXPECT_EQ(m_pView->GetTransactionCount(), 0);
    EXPECT_EQ(done, (std::vector<std::vector<std::string>>{{"a", "b"}}));
    EXPECT_EQ(heartMails(), 2);

    // a already has today's heart: only c and d are given one, and d is the fourth of the day.
    parts->journal->clear();
    EXPECT_TRUE(m_pView->SendHeart({"a", "c", "d"}, noteSent));
    ASSERT_EQ(social().heartCompletions.size(), 2u);
    // The journal was cleared before the call, so its first line is this request, and it names the
    // friends that were left after filtering.
    EXPECT_EQ(parts->journal->front(), "KQSocialManager::GiveFriendHeart c d");
    social().heartCompletions[1]({"c", "d"});
    EXPECT_EQ(heartMails(), 1);
    EXPECT_EQ(done, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}}));
}

TEST_F(KQViewManagerHeartsTest, HeartsToFriendsWhoAllHaveOneAskNothing) {
    // A null callback is accepted: the answer below arrives with nobody to tell.
    EXPECT_TRUE(m_pView->SendHeart({"a"}, nullptr));
    social().heartCompletions[0]({"a"});
    // False means that nobody was left to ask. The callback would fail the test if it ran, and the
    // number of stored completions stays at 1, so no second request went out.
    EXPECT_FALSE(m_pView->SendHeart({"a"}, [](const std::vector<std::string>&) { FAIL(); }));
    EXPECT_EQ(social().heartCompletions.size(), 1u);
    EXPECT_EQ(m_pView->GetTransactionCount(), 0);
}

// An empty list makes no request at all. For two friends there is one request and one transaction,
// and the callback runs once for the whole answer, not once a friend.
TEST_F(KQViewManagerHeartsTest, UnlocksGoToEveryFriendUnderATransaction) {
    m_pView->SendUnlock({}, nullptr);
    EXPECT_TRUE(social().unlockCompletions.empty());
    int done = 0;
    m_pView->SendUnlock({"a", "b"}, [&done] { ++done; });
    EXPECT_EQ(m_pView->GetTransactionCount(), 1);
    social().unlockCompletions[0]({"a", "b"});
    EXPECT_EQ(m_pView->GetTransactionCount(), 0);
    EXPECT_EQ(done, 1);
}

// "x" is invited twice, the second time alone, and must still be recorded as invited along with
// "y" from the first call.
TEST_F(KQViewManagerHeartsTest, InvitationsAreRecordedOnceAndStored) {
    LogCapture log;
    m_pView->OnInviteFriends({"x", "y"});
    m_pView->OnInviteFriends({"x"});
    EXPECT_TRUE(log.contains("OnInviteFriends!\r\n"));
    EXPECT_TRUE(m_pRuntime->GetSocialUserData()->IsFriendInvited("x"));
    EXPECT_TRUE(m_pRuntime->GetSocialUserData()->IsFriendInvited("y"));
}

// The direct call is run 1 and each callback taken from the map's queue adds one. With 300 retries
// allowed the loop ends at 1 + 300 = 301, and the try counter is back at 0 for the next time.
TEST_F(KQViewManagerSocialTest, ASocialPopUpWaitsForTheFriendListsAtMost300MapRuns) {
    testing_support::FakeWorldMapLayer map;
    m_pView->SwitchGameScene(LOADING_PICKED_SCENE, 1);
    m_pRuntime->SetWorldMapLayer(&map);
    m_pView->PopUpSendHeartsDialog();
    int runs = 1;
    // Each run of the map's queue tries again until the limit, which ends the retries.
    for (size_t next = 0; next < map.delayed.size() && runs < 1000; ++next, ++runs) {
        map.delayed[next]();
    }
    EXPECT_EQ(runs, 301);
    EXPECT_EQ(m_pView->GetTryTimesToPopUpSendHeartsDialog(), 0);
}

// While a login is under way the call leaves a log line and the login dialog stays on top. From
// the logged-out state the same call opens the choice of networks.
TEST_F(KQViewManagerSocialTest, ASocialLoginAsksForTheNetworkOnlyWhenLoggedOut) {
    social().loginState = KQSocialManager::kLoginStateLoggingIn;
    {
        LogCapture log;
        m_pView->LoginSocial();
        EXPECT_TRUE(log.contains("LoginSocial, Current SocialManager is not in LOGOUT state", 2));
        EXPECT_EQ(runningLayer()->getTopDialog()->GetFileName(), "Login.ccbi");
    }
    social().loginState = KQSocialManager::kLoginStateLoggedOut;
    m_pView->LoginSocial();
    EXPECT_EQ(runningLayer()->getTopDialog()->GetFileName(), "LoginSocialSelectLayer.ccbi");
}

TEST_F(KQViewManagerSocialTest, TheFirstSocialLoginOfADayInvitesTheSecondSendsHeartsLaterNothing) {
    m_pRuntime->InitWhenUserLogin("");
    testing_support::FakeWorldMapLayer map;
    m_pView->SwitchGameScene(LOADING_PICKED_SCENE, 1);
    m_pRuntime->SetWorldMapLayer(&map);
    const std::shared_ptr<KQUserData> user = m_pRuntime->GetUserData();
    // An old date with a count of 5 shows the reset: the first login of the new day has to read 1,
    // where a missing reset would give 6.
    user->SetLoginSocialNetworkDate("19990101");
    user->SetLoginSocialNetworkTimesAtCurrentDate(5);
    for (int login = 1; login <= 3; ++login) {
        m_pView->ShowDialogsRelatedToSocialNetwork();
        EXPECT_EQ(user->GetLoginSocialNetworkTimesAtCurrentDate(), login);
    }
    // One queued pop-up each for the first two logins.
    ASSERT_EQ(map.delayed.size(), 2u);
    // The second callback is the hearts pop-up. The try counter going to 1 identifies it and shows
    // that it is still waiting for the friend lists.
    map.delayed[1]();
    EXPECT_EQ(m_pView->GetTryTimesToPopUpSendHeartsDialog(), 1);
}

// A crystal store made without its scene file, so without its rows to check.
TEST_F(KQViewManagerSocialTest, TheCrystalStoreOfAPlayerWhoNeverPaidIsTheFirstOneToldItsOrigin) {
    m_pRuntime->InitWhenUserLogin("");
    view_testing::CrystalStoreStandin* store = view_testing::CrystalStoreStandin::create();
    store->SetupDialog("CrystalStoreLayerFirst.ccbi", nullptr);
    // Cached under the file for players who have not paid, so finding this store on top also
    // proves which of the store files was chosen.
    runningLayer()->setCachedObject(store, "CrystalStoreLayerFirst.ccbi");
    m_pView->ShowBuyCrystalLayer(4);
    EXPECT_EQ(runningLayer()->getTopDialog(), store);
    EXPECT_EQ(store->GetFromWhere(), 4);

    // A file of another class is pushed, but nobody is told the origin.
    KQCCBDialog* other = KQCCBDialog::create();
    // Takes the store's place under the same key. A plain dialog is not of the store's class, so
    // the view manager has no one to pass the origin to and logs that instead.
    runningLayer()->setCachedObject(other, "CrystalStoreLayerFirst.ccbi");
    LogCapture log;
    m_pView->ShowBuyCrystalLayer(2);
    EXPECT_TRUE(log.contains("the crystal store layer should not be null.", 2));
}

// Two refusals in the order of the checks: first a missing level, then a level that takes no help.
// Both return false with a line of their own, and the login dialog still on top shows that no help
// dialog was opened.
TEST_F(KQViewManagerSocialTest, AskingForHelpIsRefusedWithALineForEachMissingCondition) {
    m_pRuntime->InitWhenUserLogin("");
    {
        LogCapture log;
        EXPECT_FALSE(m_pView->AskForHelpOnLevel(nullptr));
        EXPECT_TRUE(log.contains("KQViewManager::AskForHelpOnLevel, current level is null", 2));
    }
    ASSERT_TRUE(m_pRuntime->StartLevelByID(1));
    const std::shared_ptr<KQLevelRuntime> level = m_pRuntime->GetCurrentLevel();
    // A guest's level takes no help.
    LogCapture log;
    EXPECT_FALSE(m_pView->AskForHelpOnLevel(level));
    EXPECT_TRUE(
        log.contains("KQViewManager::AskForHelpOnLevel, Can not ask for help for this level", 2));
    EXPECT_EQ(runningLayer()->getTopDialog() ? runningLayer()->getTopDialog()->GetFileName() : "",
              "Login.ccbi");
}

// A free-crystal dialog made without its scene file: it only keeps the state it is given.
class FreeCrystalStandin : public KQFreeCrystalLayer {
public:
    static FreeCrystalStandin* create() { return initialised(new FreeCrystalStandin()); }
    void AfterCreate() override {}
    // Keeps the state instead of acting on it, since there are no nodes to change. given starts at
    // kNoState, so any state read later was set by the view manager.
    void setState(int32_t state) override { given = state; }
    int32_t given = kNoState;
};

// After a video the offer opens with no limit in the way. Before a video the stored date is
// renewed first and the limit checked next: the date changes although the offer is refused.
TEST_F(KQViewManagerSocialTest,
       TheFreeCrystalOfferOpensAfterAVideoAndBeforeOneOnlyWithinTodaysLimit) {
    m_pRuntime->InitWhenUserLogin("");
    FreeCrystalStandin* offer = FreeCrystalStandin::create();
    offer->SetupDialog("FreeCrystal.ccbi", nullptr);
    runningLayer()->setCachedObject(offer, "FreeCrystal.ccbi");
    const std::shared_ptr<KQUserData> user = m_pRuntime->GetUserData();
    user->SetShowRewardedVideoDate("19990101");

    m_pView->ShowFreeCrystalLayerWhenRewardedVideoFinished();
    EXPECT_EQ(offer->given, KQFreeCrystalLayer::kAfterVideo);
    // Taken off the stack so that the later check, that the offer is not on top, speaks about the
    // second call.
    runningLayer()->popDialog();
    // A new day resets the count, but below level 15 the daily limit is 0.
    EXPECT_FALSE(m_pView->ShowFreeCrystalLayerWhenRewardedVideoWillShow());
    EXPECT_NE(user->GetShowRewardedVideoDate(), "19990101");
    EXPECT_NE(runningLayer()->getTopDialog(), offer);
    EXPECT_EQ(user->GetShowRewardedVideoTimes(), 0);
}

TEST_F(KQViewManagerSocialTest, TheCaptureIsASquareOfOneAndAHalfVisibleWidthsSavedAsPng) {
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "capture.png").string();
    // Nothing has been captured yet, so saving reports false.
    EXPECT_FALSE(KQViewManagerImpl::SaveCapturedScreen(path));
    engine::Scene* scene = engine::Director::shared().runningScene();
    m_pView->CaptureScreen();
    // The capture must leave the running scene as it was: scale 1 and position 0 again, or the
    // game would go on drawn at the capture's size.
    EXPECT_EQ(scene->scaleX(), 1.0f);
    EXPECT_EQ(scene->position().x, 0.0f);
    ASSERT_TRUE(KQViewManagerImpl::SaveCapturedScreen(path));
    // Opened in binary mode so that no byte of the PNG is translated on platforms that convert
    // line ends. The {} in the next statement is the end-of-stream iterator.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    std::string reason;
    const std::optional<engine::ImageSize> header = engine::readImageSize(bytes, reason);
    ASSERT_TRUE(header) << reason;
    // Visible width 320: 1.5 x 320 + 0.5 = 480.5.
    EXPECT_EQ(header->width, 480);
    EXPECT_EQ(header->height, 480);
}

TEST_F(KQViewManagerSocialTest, EachStoreAndSystemDialogOpensItsFileOnTheStack) {
    using Show = void (KQViewManagerImpl::*)();
    struct Row {
        Show show;
        const char* file;
    };
    // Each row's dialog is cached under its own file, so the pointer comparison fails if a method
    // opens a different file. The dialogs are not popped between rows, as the newest is the one on
    // top.
    const Row rows[] = {
        {&KQViewManagerImpl::ShowBuyLifeLayer, "RestoreHeartLayer.ccbi"},
        {&KQViewManagerImpl::ShowBuyFruitLayer, "FruitStoreLayer.ccbi"},
        {&KQViewManagerImpl::ShowFirstRecharge, "FirstRechargeGifts.ccbi"},
        {&KQViewManagerImpl::ShowContactUsLayer, "ContactUs.ccbi"},
        {&KQViewManagerImpl::ShowNoticeLayer, "NoticeBox.ccbi"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        KQCCBDialog* dialog = KQCCBDialog::create();
        dialog->SetupDialog(row.file, nullptr);
        runningLayer()->setCachedObject(dialog, row.file);
        (m_pView.get()->*row.show)();
        EXPECT_EQ(runningLayer()->getTopDialog(), dialog);
        EXPECT_EQ(dialog->parent(), runningLayer()->getRootNode());
    }
}

TEST_F(KQViewManagerSocialTest,
       BackInTheForegroundTheNetworkHearsAndTheMapAsksForMailWhenLoggedIn) {
    // The mail request travels through the SDK's message queue, so the queue is handled before
    // counting. Clearing the journal afterwards keeps a row's request out of the next count.
    const auto mailUpdates = [this] {
        QorSDKUtil::getInstance()->HandleMessages();
        const auto count = std::count(parts->journal->begin(), parts->journal->end(),
                                      "KQSocialManager::ConsumeRequest 0");
        parts->journal->clear();
        return count;
    };
    struct Row {
        bool onMap, loggedIn;
        long mail;
    };
    // The order matters: nothing in the loop leaves the map again, so the row that is off the map
    // has to come first.
    const Row rows[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.onMap) + " " + std::to_string(row.loggedIn));
        if (row.onMap) {
            m_pView->SwitchGameScene(LOADING_PICKED_SCENE, 1);
        }
        social().loginState = row.loggedIn ? KQSocialManager::kLoginStateLoggedIn
                                           : KQSocialManager::kLoginStateLoggedOut;
        parts->journal->clear();
        m_pView->OnGameActived();
        // The network is told once in every row, on the map or not and logged in or not; the mail
        // request alone depends on both.
        EXPECT_EQ(std::count(parts->journal->begin(), parts->journal->end(),
                             "KQSocialManager::OnGameActived"),
                  1);
        EXPECT_EQ(mailUpdates(), row.mail);
    }
}

TEST_F(KQViewManagerSocialTest, InvitationsGoThroughTheGamesDialogWhereTheNetworkAllowsElseItsOwn) {
    LogInSocial("me");
    // The class name in the call switches virtual dispatch off, so the base class's own
    // SetCurrentUserId() runs and not the recording override.
    m_pRuntime->GetSocialUserData()->KQSocialUserData::SetCurrentUserId("me");
    m_pView->InviteFriends();
    ASSERT_EQ(social().invitations.size(), 1u);
    {
        LogCapture log;
        // An empty answer means that nobody was invited; it must not be reported or recorded.
        social().invitations[0].completion({});
        EXPECT_FALSE(log.contains("OnInviteFriends!\r\n"));
    }
    social().invitations[0].completion({"x"});
    EXPECT_TRUE(m_pRuntime->GetSocialUserData()->IsFriendInvited("x"));

    social().customInvite = true;
    m_pView->InviteFriends();
    EXPECT_NE(dynamic_cast<KQNewInviteFriendLayer*>(runningLayer()->getTopDialog()), nullptr);
    // Still 1: with the game's own dialog open, no second invitation went to the network.
    EXPECT_EQ(social().invitations.size(), 1u);
}

// The view manager is told the new frame and the map has to be asked to redraw once; otherwise the
// avatars on it would keep the old frame until something else redraws them.
TEST_F(KQViewManagerSocialTest, ANewAvatarFrameRedrawsTheMapsAvatars) {
    testing_support::FakeWorldMapLayer map;
    m_pView->SwitchGameScene(LOADING_PICKED_SCENE, 1);
    m_pRuntime->SetWorldMapLayer(&map);
    m_pView->ChangeAvatarFrame(3);
    EXPECT_EQ(map.avatarUpdates, 1);
}

TEST_F(KQViewManagerSocialTest, TheProgressChoiceCancelsARunningTutorialFirst) {
    KQCCBDialog* choice = KQCCBDialog::create();
    choice->SetupDialog("ArchiveSelect.ccbi", nullptr);
    runningLayer()->setCachedObject(choice, "ArchiveSelect.ccbi");
    const std::shared_ptr<KQAnimation> animation = m_pView->GetAnimation();
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        parts->introManager->introActive = tutorial;
        // Set again in each turn because a cancelled tutorial leaves the animation at 0. Without a
        // tutorial the state must still be this one, which is the 5 expected below.
        animation->setState(KQ_ANIM_STATE_NEW_ROUND);
        parts->journal->clear();
        m_pView->ShowArchiveSelectLayer();
        EXPECT_EQ(runningLayer()->getTopDialog(), choice);
        EXPECT_EQ(animation->getState(), tutorial ? 0 : 5);
        EXPECT_EQ(std::count(parts->journal->begin(), parts->journal->end(),
                             "KQIntroManager::CancelIntroduction"),
                  tutorial ? 1 : 0);
        // Popped so that the next turn's check finds a choice opened by that turn.
        runningLayer()->popDialog();
    }
}

// The prompt remembering what it was told of the connect bonus.
class BonusPrompt : public KQPlayWithFriendsLayer {
public:
    static BonusPrompt* create() { return initialised(new BonusPrompt()); }
    // Notes the value and then passes it on, so the prompt still updates as the base class would.
    void updateUiWhenSettingBonusReceived(bool received) override {
        bonusReceived = received;
        KQPlayWithFriendsLayer::updateUiWhenSettingBonusReceived(received);
    }
    bool bonusReceived = false;
};

TEST_F(KQViewManagerSocialTest, ShortOfCrystalsAGuestAloneOnTheDeviceIsAskedToPlayWithFriends) {
    m_pRuntime->InitWhenUserLogin("");
    auto* prompt = BonusPrompt::create();
    prompt->SetupDialog("PlayWithFriends.ccbi", nullptr);
    // Starts at true, so the false read after the prompt is shown must come from the view manager
    // telling it that the bonus was not yet received.
    prompt->updateUiWhenSettingBonusReceived(true);
    runningLayer()->setCachedObject(prompt, "PlayWithFriends.ccbi");
    // The precondition behind "alone on the device": the database handler has to answer 1 here for
    // the prompt to be offered.
    ASSERT_EQ(KQDBHandler::GetInstance()->GetUserData(), 1);
    EXPECT_TRUE(m_pView->ShowPlayWithFriendsOrFreeCrystal());
    EXPECT_EQ(runningLayer()->getTopDialog(), prompt);
    EXPECT_FALSE(prompt->bonusReceived);
    runningLayer()->popDialog();

    // A social player is not asked; no video is ever ready on this platform.
    m_pRuntime->GetUserData()->SetSocialUserId("fb1");
    EXPECT_FALSE(KQViewManagerImpl::IsRewardedVideoReady());
    // Naming a provider is not enough to make a video ready, so the offer below is still refused.
    QorSDKUtil::getInstance()->SetRewardedVideoAbstraction("applovin");
    EXPECT_FALSE(KQViewManagerImpl::IsRewardedVideoReady());
    EXPECT_FALSE(m_pView->ShowPlayWithFriendsOrFreeCrystal());
    EXPECT_NE(runningLayer()->getTopDialog(), prompt);
}

// The options are process-wide, so they are cleared at the start of each turn and once more after
// the loop, or screenshot mode would leak into later tests. The requests are cleared too, so each
// turn counts its own: 0 in screenshot mode and 1 without it.
TEST_F(KQViewManagerSocialTest, AfterASocialLoginTheServersCopyIsAskedForUnlessInScreenshotMode) {
    for (const bool screenshot : {true, false}) {
        SCOPED_TRACE(screenshot);
        GameOptions::GetInstance().Clear();
        if (screenshot) {
            GameOptions::GetInstance().Parse({"mode=screenshot"});
        }
        network->otherRequests.clear();
        LogInSocial("u1");
        m_pView->OnLoginSuccess();
        EXPECT_EQ(network->requestsTo("api/user/load").size(), screenshot ? 0u : 1u);
    }
    GameOptions::GetInstance().Clear();
}

// Fixture on the world map with a user and both event map layers loaded. Since they are cached,
// the test holds the same objects that the view manager will open.
class KQViewManagerWeekEventTest : public KQViewManagerSocialTest {
protected:
    void SetUp() override {
        KQViewManagerSocialTest::SetUp();
        m_pRuntime->InitWhenUserLogin("");
        m_pView->SwitchGameScene(LOADING_PICKED_SCENE, 1);
        m_pRuntime->SetWorldMapLayer(&map);
        // Both are read from their demo files (and cached, so the view manager finds them).
        eventMap =
            dynamic_cast<KQEventMapLayer*>(runningLayer()->loadFromFile("EventMapLayer.ccbi"));
        ASSERT_NE(eventMap, nullptr);
        // Detached after loading, so that a parent found later means the view manager put the
        // layer on screen.
        eventMap->removeFromParent(false);
        display =
            dynamic_cast<KQEventMapUILayer*>(runningLayer()->loadFromFile("EventMapUILayer.ccbi"));
        ASSERT_NE(display, nullptr);
    }
    testing_support::FakeWeekEventLogic& week() { return *parts->weekEventLogic; }
    // The music changes the sound engine was asked for since the last call.
    size_t musicChanges() {
        size_t changes = 0;
        // Starts at the first record not looked at yet; moving the mark to the end afterwards
        // makes each record count once across calls.
        for (size_t index = m_iSeenRecords; index < m_pSound->records().size(); ++index) {
            const std::string& op = m_pSound->records()[index].op;
            changes += op == "playMusic" || op == "stopMusic" ? 1 : 0;
        }
        m_iSeenRecords = m_pSound->records().size();
        return changes;
    }
    // Lets the fake event be entered and checks the view, because the tests that follow mean
    // something else if the event map did not open.
    void entered() {
        week().canEnter = true;
        m_pView->EnterWeekEvent();
        ASSERT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_EVENT_MAP);
    }
    // On the event map, the world map hidden and a level's music playing, as after a level.
    void enteredAfterALevel() {
        entered();
        map.Hide();
        // Update(0) gives the audio manager its turn to start the level's music, and
        // musicChanges() is called last to discard the records made so far. Later counts then
        // start from zero.
        KQAudioManager::PlayMusic(KQBGM_GAME, 0);
        KQAudioManager::Update(0);
        musicChanges();
    }

    testing_support::FakeWorldMapLayer map;
    KQEventMapLayer* eventMap = nullptr;
    KQEventMapUILayer* display = nullptr;
    size_t m_iSeenRecords = 0;
};

TEST_F(KQViewManagerWeekEventTest, TheEventMapOpensOverTheWorldMapOnlyWhenTheEventMayBeEntered) {
    // The event may not be entered yet, so the view and the layer's parent have to stay as they
    // were.
    m_pView->EnterWeekEvent();
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
    EXPECT_EQ(eventMap->parent(), nullptr);

    entered();
    EXPECT_EQ(eventMap->parent(), runningLayer()->getRootNode());
    EXPECT_EQ(display->parent(), runningLayer()->getRootNode());
    // 31 over 30 puts the display in front of the map it belongs to.
    EXPECT_EQ(eventMap->zOrder(), 30);
    EXPECT_EQ(display->zOrder(), 31);
    EXPECT_EQ(eventMap->GetUILayer(), display);
    EXPECT_EQ(eventMap->GetEnteredLevel(), m_pRuntime->GetEventUserData()->GetCurrentLevel());
    EXPECT_EQ(m_pView->GetEventMapLayer(), eventMap);
    // Neither is stacked; the event map's display shows the mail, refreshed by the map's
    // entry and by the view manager.
    EXPECT_EQ(runningLayer()->getTopDialog()->GetFileName(), "Login.ccbi");
    EXPECT_EQ(display->GetMailUpdates(), 2);

    // Once in view 2 it does not open again.
    m_pView->EnterWeekEvent();
    // The count stays at 2: a repeated entry would have refreshed the mail again.
    EXPECT_EQ(display->GetMailUpdates(), 2);
}

TEST_F(KQViewManagerWeekEventTest, OnTheEventMapAvatarsRedrawOnBothMapsAndALevelHidesTheEventMap) {
    entered();
    // The redraw puts the player's frame back on the event map's avatar.
    auto* frame =
        dynamic_cast<engine::Sprite*>(eventMap->GetAvatar()->GetNodeHelper().GetVar("Frame"));
    // Another picture is put on the frame first, so that finding the avatar list's texture
    // afterwards proves a redraw.
    frame->setTexture(engine::TextureCache::shared().load("ui/photo.png"));
    m_pView->ChangeAvatarFrame(2);
    EXPECT_EQ(map.avatarUpdates, 1);
    EXPECT_EQ(frame->texture(), engine::TextureCache::shared().load("ui/avatar/avatar_list.png"));

    ASSERT_TRUE(m_pRuntime->StartLevelByID(1));
    EXPECT_TRUE(m_pView->StartLevel(m_pRuntime->GetCurrentLevel()));
    // Starting a level hides the map of the current view. Here that is the event map, and the
    // world map's own flag is untouched.
    EXPECT_FALSE(eventMap->isVisible());
    EXPECT_FALSE(map.hidden);
    // In the event view this call brings the event map back instead: the world map records no
    // entry, although the same call in the world map view does reach it.
    m_pView->EnterWorldMap(10003, true, true);
    EXPECT_TRUE(eventMap->isVisible());
    EXPECT_TRUE(map.entered.empty());
}

TEST_F(KQViewManagerWeekEventTest, LeavingTheEventMapShowsTheWorldMapWithItsMusic) {
    // Outside the event map the call changes nothing. The second call, made from the event map,
    // has to take the display off, show the world map again and change the music once.
    m_pView->ExitWeekEvent();
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);

    // Leaving brings the map's music back.
    enteredAfterALevel();
    m_pView->ExitWeekEvent();
    KQAudioManager::Update(2);
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
    EXPECT_EQ(m_pView->GetEventMapLayer(), nullptr);
    EXPECT_EQ(eventMap->GetUILayer(), nullptr);
    EXPECT_FALSE(map.hidden);
    EXPECT_EQ(musicChanges(), 1u);
}

TEST_F(KQViewManagerWeekEventTest, TheEndOfTheEventIsToldAndItsOkLeavesTheMapWithTheMusicKept) {
    // Away from the event map nothing is announced, and the login dialog stays on top.
    m_pView->EndWeekEvent();
    EXPECT_EQ(runningLayer()->getTopDialog()->GetFileName(), "Login.ccbi");

    enteredAfterALevel();
    m_pView->EndWeekEvent();
    auto* box = dynamic_cast<KQMessageBox*>(runningLayer()->getTopDialog());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetMessageLabel()->getString(), "Week event end!");
    // The message alone does not leave the event map; that waits for the box's OK.
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_EVENT_MAP);
    // The box's "Appear" runs out (no frame: the game scene waits to replace the login one).
    engine::TimelineManager::tickAll(1.0f);
    box->onOK(nullptr);
    KQAudioManager::Update(2);
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
    EXPECT_FALSE(map.hidden);
    EXPECT_EQ(eventMap->GetUILayer(), nullptr);
    // Same starting point and the same audio update as in the test of ExitWeekEvent(), which
    // counts 1 here. The 0 is therefore a real difference between the two ways out.
    EXPECT_EQ(musicChanges(), 0u);
}

TEST_F(KQViewManagerSocialTest, TheSocialPanelLogsInWhileNotConnectedAndInvitesOnceConnected) {
    engine::SceneReader reader;
    auto* panel = dynamic_cast<KQCCBFBLoginInvite*>(
        reader.readFile("FBLoginInvite.ccbi", nullptr, {320, 480}));
    ASSERT_NE(panel, nullptr);
    // The panel is read without being attached to a parent, so this reference keeps it alive while
    // its button is pressed twice.
    const engine::Rc<engine::Node> keep(panel);
    panel->onFacebook(nullptr);
    EXPECT_EQ(runningLayer()->getTopDialog()->GetFileName(), "LoginSocialSelectLayer.ccbi");
    EXPECT_TRUE(social().invitations.empty());

    LogInSocial("me");
    panel->onFacebook(nullptr);
    EXPECT_EQ(social().invitations.size(), 1u);
}

// Fixture for what follows a refresh of the friends' data. The week event's welcome is a plain
// dialog cached under its file name, so a test recognises it by its pointer.
class KQViewManagerFriendsDataTest : public KQViewManagerSocialTest {
protected:
    void SetUp() override {
        KQViewManagerSocialTest::SetUp();
        m_pRuntime->InitWhenUserLogin("");
        welcome = KQCCBDialog::create();
        welcome->SetupDialog("EventWelcome.ccbi", nullptr);
        runningLayer()->setCachedObject(welcome, "EventWelcome.ccbi");
    }
    testing_support::FakeSocialGameData& gameData() {
        // A cast to a reference throws if the runtime's object is of another class, so no null
        // check is needed.
        return dynamic_cast<testing_support::FakeSocialGameData&>(*m_pRuntime->GetSocialGameData());
    }
    int logins(const std::string& line) const {
        return static_cast<int>(std::count(parts->journal->begin(), parts->journal->end(), line));
    }
    testing_support::FakeWeekEventLogic& week() { return *parts->weekEventLogic; }
    testing_support::FakeBalloonEventLogic& balloon() { return *parts->balloonEventLogic; }

    KQCCBDialog* welcome = nullptr;
};

TEST_F(KQViewManagerFriendsDataTest, EveryScoreRefreshAfterASocialLoginReachesTheView) {
    LogInSocial("u1");
    m_pView->OnLoginSuccess();
    // One listener is registered by the login. The test calls it as a score refresh would, and the
    // log line with its count of 0 friends shows that the view manager received it.
    ASSERT_EQ(gameData().scoreListeners.size(), 1u);
    LogCapture log;
    gameData().scoreListeners[0](gameData());
    EXPECT_TRUE(log.contains("OnFriendsDataReady! Friends Count: 0 "));
}

TEST_F(KQViewManagerFriendsDataTest, ALoggedInPlayerIsLoggedIntoTheReadyEventTheBalloonOneFirst) {
    struct Row {
        bool social, balloonOpen;
        int32_t balloonState;
        bool weekOpen;
        int32_t weekState;
        int balloonLogins, weekLogins;
    };
    // The first row has both events ready but no login, so neither is entered. With both ready the
    // balloon event wins. State 4 or a closed balloon event lets the week event through, and a
    // week event in state 4 gets no login either.
    const Row rows[] = {
        {false, true, 5, true, 5, 0, 0}, {true, true, 5, true, 5, 1, 0},
        {true, true, 4, true, 5, 0, 1},  {true, false, 5, true, 9, 0, 1},
        {true, false, 5, true, 4, 0, 0},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(index++);
        // The login is not undone between rows, which is why the row without one comes first.
        if (row.social) {
            LogInSocial("u1");
        }
        balloon().open = row.balloonOpen;
        balloon().SetState(row.balloonState);
        week().open = row.weekOpen;
        week().SetState(row.weekState);
        parts->journal->clear();
        m_pView->OnFriendsDataReady(gameData());
        EXPECT_EQ(logins("KQBalloonEventLogic::Login"), row.balloonLogins);
        EXPECT_EQ(logins("KQWeekEventLogic::Login"), row.weekLogins);
    }
}

// The refresh registers for state changes and the welcome depends on visibility at the time of a
// change: state 6 while hidden shows nothing, state 7 while visible shows it.
TEST_F(KQViewManagerFriendsDataTest, TheWeekWelcomeWaitsForTheEventToBecomeVisible) {
    LogInSocial("u1");
    week().SetState(5);
    m_pView->OnFriendsDataReady(gameData());
    EXPECT_NE(runningLayer()->getTopDialog(), welcome);
    // A state change of an event still hidden shows nothing; a visible one the welcome.
    week().SetState(6);
    EXPECT_NE(runningLayer()->getTopDialog(), welcome);
    week().visible = true;
    week().SetState(7);
    EXPECT_EQ(runningLayer()->getTopDialog(), welcome);

    // A second refresh replaces the listener: one welcome a change, not two.
    runningLayer()->popDialog();
    m_pView->OnFriendsDataReady(gameData());
    m_pView->OnFriendsDataReady(gameData());
    week().SetState(5);
    EXPECT_EQ(runningLayer()->getTopDialog(), welcome);
    // One pop has to remove the welcome for good; a second listener left over from the earlier
    // refresh would have opened it twice.
    runningLayer()->popDialog();
    EXPECT_NE(runningLayer()->getTopDialog(), welcome);

    // Logged into the week event already: the welcome shows at once.
    week().loggedIn = true;
    m_pView->OnFriendsDataReady(gameData());
    EXPECT_EQ(runningLayer()->getTopDialog(), welcome);
}

// The balloon welcome is not opened by the refresh but noted as pending. That happens at once when
// it is due, as with state 9 here, or later, when a state change finds the event visible.
TEST_F(KQViewManagerFriendsDataTest, TheBalloonWelcomeIsKeptForTheMapWhenDueOrOnceVisible) {
    LogInSocial("u1");
    balloon().open = true;
    balloon().visible = true;
    balloon().SetState(9);
    m_pView->OnFriendsDataReady(gameData());
    EXPECT_TRUE(m_pView->IsBalloonWelcomePending());

    // Shown at the next map entry outside the world map's view.
    KQCCBDialog* balloonWelcome = KQCCBDialog::create();
    balloonWelcome->SetupDialog("EventBalloons.ccbi", nullptr);
    runningLayer()->setCachedObject(balloonWelcome, "EventBalloons.ccbi");
    // The view is still the login one, so the welcome opens here and the note is cleared. In the
    // world map's view the same call clears the note without showing anything.
    m_pView->EnterWorldMap(1, false, false);
    ASSERT_FALSE(m_pView->IsBalloonWelcomePending());
    EXPECT_EQ(runningLayer()->getTopDialog(), balloonWelcome);
    balloon().SetState(5);
    balloon().showRank = true;
    balloon().visible = false;
    m_pView->OnFriendsDataReady(gameData());
    EXPECT_FALSE(m_pView->IsBalloonWelcomePending());
    // Visibility alone triggers nothing; the state change that follows makes the listener look
    // again and note the welcome.
    balloon().visible = true;
    balloon().SetState(6);
    EXPECT_TRUE(m_pView->IsBalloonWelcomePending());
}

}  // namespace
