/*
 * Drives the game runtime through its store, ad, rewarded video, offer wall and version calls and
 * checks what reaches the presentation and the logic classes behind it. The fakes append their
 * calls to one shared journal, so a test triggers something and then compares the entries and
 * their order. Store reports and version announcements are queued and take effect when QorSDKUtil
 * drains its messages, so those tests call HandleMessages before they look for results. Other
 * effects are read from the captured log, from what the fake platform and network recorded, or
 * from the sound engine and the director.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Data/KQPopUpRewardType.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Scenes/GameScene.h"
#include "engine/SoundEngine.h"
#include "engine/app/Director.h"
#include "libQorSDK/core/ads/QorRewardedVideoAbstraction.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/core/purchase/QorIAPListenerV1.h"
#include "support/CallJournal.h"
#include "support/Data/JsonOf.h"
#include "support/Engine/QuietScene.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeMessageBox.h"
#include "support/Runtime/FakeWorldMapLayer.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeMessageBox;
using testing_support::FakeWorldMapLayer;
using testing_support::JsonOf;
using testing_support::LogCapture;

using QuietGameScene = testing_support::QuietScene<GameScene>;

// A social user is already logged in when a test body starts, so the record and the settings can
// be used at once and the login request is still waiting for its answer.
class KQGameRuntimeSdkTest : public testing_support::GameRuntimeFixture {
protected:
    // The journal is cleared last, because several tests compare it whole and would otherwise see
    // entries left by the setup and the login.
    void SetUp() override {
        GameRuntimeFixture::SetUp();
        parts->viewManager->messageBox = std::make_shared<FakeMessageBox>(parts->journal);
        runtime = KQGameRuntimeImpl::GetInstance();
        runtime->InitWhenUserLogin("fb1");
        parts->journal->clear();
    }
    // The scenes handed to the runtime are locals of the test bodies and are gone by now, so the
    // pointer must not stay behind.
    void TearDown() override { runtime->SetCurrentScene(nullptr); }

    std::shared_ptr<KQGameRuntimeImpl> runtime;
};

// The store reports on its own thread; nothing happens there, and the main thread's next
// drain replays the reports in their order.
TEST_F(KQGameRuntimeSdkTest, StoreReportsFromAnotherThreadRunInOrderOnTheMainThread) {
    // The listener is fetched from the SDK rather than taken from the runtime, which also proves
    // that the runtime has registered itself for store reports.
    qorsdk::QorIAPListenerV1* listener = QorSDKUtil::getInstance()->GetListener()->GetIAPListener();
    ASSERT_EQ(listener, runtime.get());
    std::thread store([listener] {
        listener->onIAPTransactionRaiseOn();
        listener->onIAPCancelled("pack1");
        listener->onIAPTransactionRaiseOn();
        listener->onIAPTransactionRaiseOff();
    });
    // The join comes before the journal is read, so all four reports are in and an empty journal
    // means they were queued, not merely late.
    store.join();
    EXPECT_EQ(*parts->journal, CallJournal{});

    QorSDKUtil::getInstance()->HandleMessages();

    // The reports were on, cancelled, on, off. The cancellation both lowers the overlay and opens
    // the failure box, which gives the first three entries; the last two reports give the last
    // two. The size check keeps both iterator ranges inside the journal.
    ASSERT_GE(parts->journal->size(), 4u);
    EXPECT_EQ(
        CallJournal(parts->journal->begin(), parts->journal->begin() + 3),
        (CallJournal{"KQViewManager::TransactionRaiseOn", "KQViewManager::TransactionRaiseOff",
                     "MessageBox Purchase Failed | OK"}));
    EXPECT_EQ(
        CallJournal(parts->journal->end() - 2, parts->journal->end()),
        (CallJournal{"KQViewManager::TransactionRaiseOn", "KQViewManager::TransactionRaiseOff"}));
}

TEST_F(KQGameRuntimeSdkTest, ALocalCompletionIsGrantedThenTheOverlayGoes) {
    // A completion is queued like the other store reports. The grant may journal calls of its own,
    // so the test fixes just the last entry: the overlay must not go before the grant is done.
    runtime->onIAPLocalFinished("order-1", "pack1");
    QorSDKUtil::getInstance()->HandleMessages();

    ASSERT_FALSE(parts->journal->empty());
    EXPECT_EQ(parts->journal->back(), "KQViewManager::TransactionRaiseOff");
}

TEST_F(KQGameRuntimeSdkTest, APurchaseRaisesTheOverlayAsksTheStoreAndRecordsTheEvent) {
    // This count has to come back as crystal=42 in the event below, which shows that the
    // parameters are read from the user's record.
    runtime->GetUserData()->SetCrystalCount(42);
    LogCapture log;

    EXPECT_TRUE(runtime->PurchaseIAPProduct("pack1"));

    EXPECT_EQ(parts->journal->back(), "KQViewManager::TransactionRaiseOn");
    EXPECT_TRUE(log.contains("PurchaseIAPProduct, PurchaseIAPProduct, pack1"));
    EXPECT_TRUE(log.contains("BuyProduct, BuyProduct pack1"));
    ASSERT_EQ(platform->namedEvents.size(), 1u);
    // The event name comes first, buy_ plus the product, and the parameters follow as name=value
    // in alphabetical order. No level has been started, hence play_level=-1.
    EXPECT_EQ(platform->namedEvents[0],
              (std::vector<std::string>{"buy_pack1", "crystal=42", "fruit=0", "life=5",
                                        "max_life=5", "play_level=-1", "user_level=1"}));
}

TEST_F(KQGameRuntimeSdkTest, TheGameSceneAsksTheStoreForTheCrystalStoresProducts) {
    // The product list is derived from the crystal store's entries and keeps their order;
    // StartGame then requests the same two products, as the count in the log shows.
    parts->crystalStoreLogic->entries = {CRYSTAL_STORE_ENTRY("pack1"),
                                         CRYSTAL_STORE_ENTRY("pack2")};
    FakeWorldMapLayer map;
    runtime->SetWorldMapLayer(&map);
    LogCapture log;

    EXPECT_EQ(runtime->GetIAPProductIDs(), (std::vector<std::string>{"pack1", "pack2"}));
    runtime->StartGame();

    EXPECT_TRUE(log.contains("RequestProducts, RequestProducts: 2 products"));
    // The map is a local, so the runtime has to let go of it before it is destroyed.
    runtime->SetWorldMapLayer(nullptr);
}

TEST_F(KQGameRuntimeSdkTest, AnAnnouncedVersionIsShownOnlyOnTheGameSceneAndClearedEverywhere) {
    // The announcement is queued too: the flag stays false until the messages are drained.
    runtime->NewVersionAvaiable(268, true, "Please update");
    EXPECT_FALSE(runtime->IsNewVersionAnnounced());
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_TRUE(runtime->IsNewVersionAnnounced());

    // Without a game scene the announcement is still consumed: the call returns true and clears
    // the flag but shows nothing, so the second call finds nothing and returns false.
    EXPECT_TRUE(runtime->HandleVersionUpdate());
    EXPECT_FALSE(runtime->IsNewVersionAnnounced());
    EXPECT_EQ(*parts->journal, CallJournal{});
    EXPECT_FALSE(runtime->HandleVersionUpdate());

    QuietGameScene scene;
    runtime->SetCurrentScene(&scene);
    // SetNeedUpdate takes effect without a drain. Its false flag and its text appear in the
    // journal entry as "0 New levels".
    runtime->SetNeedUpdate(false, "New levels");
    EXPECT_TRUE(runtime->HandleVersionUpdate());
    EXPECT_EQ(*parts->journal, CallJournal{"KQViewManager::ShowVersionUpdateLayer 0 New levels"});
}

TEST_F(KQGameRuntimeSdkTest, TheSupportMailNamesTheVersionThePlatformAndTheUser) {
    LogCapture log;
    // An empty topic leaves the subject without a prefix, while "Crash" puts "[Crash] " in front
    // of the same subject. The nick name is empty here, yet its line stays in the body.
    runtime->ContactUS("");
    runtime->ContactUS("Crash");

    const std::string subject = "Glimmerwood support(V267)[android] Feedback (User: fb1)";
    const std::string body = "\n\n\n\n\n\nUser ID: fb1\nNick name: \nGame version: V267";
    EXPECT_TRUE(log.contains("ContactUS: support@example.org: " + subject + ": " + body));
    EXPECT_TRUE(log.contains("ContactUS: support@example.org: [Crash] " + subject + ": " + body));
}

TEST_F(KQGameRuntimeSdkTest, OnlyARunningHolidaySaleIsPosted) {
    runtime->AutoPostHolidayEvent();
    EXPECT_EQ(*parts->journal, CallJournal{});

    // The sale flag is the one thing changed between the two calls, so it alone decides whether a
    // message is posted.
    parts->crystalStoreLogic->inHolidayEvent = true;
    runtime->AutoPostHolidayEvent();
    EXPECT_EQ(*parts->journal,
              CallJournal{"KQSocialManager::AutoPostMessage get event 25 more crystals of "
                          "Winter | !NAME get a special offer of Winter! Who is the next lucky "
                          "one? | https://cdn.example.org/glimmerwood/icon.png"});
}

TEST_F(KQGameRuntimeSdkTest, OfferWallCrystalsArriveAsALocalMail) {
    // Zero crystals must not produce an empty mail. With 40 the mail is added, then saved, then
    // announced, in that order.
    runtime->DidGetTapJoyCrystalsSucceed("wall", 0);
    EXPECT_EQ(*parts->journal, CallJournal{});

    runtime->DidGetTapJoyCrystalsSucceed("wall", 40);
    EXPECT_EQ(*parts->journal, (CallJournal{"KQMailManager::AddMail 11  0", "KQMailManager::Save",
                                            "KQMailManager::TriggerMailChanged"}));
}

TEST_F(KQGameRuntimeSdkTest, AnOfferWallFailureIsShownOnTheGameSceneOnly) {
    // The same failure is reported twice, first without a game scene and then with one; the
    // message box opens for the second alone.
    runtime->DidGetTapJoyCrystalsFailed("No offers");
    EXPECT_EQ(*parts->journal, CallJournal{});

    QuietGameScene scene;
    runtime->SetCurrentScene(&scene);
    runtime->DidGetTapJoyCrystalsFailed("No offers");
    EXPECT_EQ(*parts->journal, CallJournal{"MessageBox No offers | OK"});
}

TEST(KQGameRuntimeSdkStringTest, NamesCompareWithoutCase) {
    EXPECT_TRUE(KQGameRuntimeImpl::caseInsensitiveStringCompare("Pack1", "pACK1"));
    EXPECT_TRUE(KQGameRuntimeImpl::caseInsensitiveStringCompare("", ""));
    // A common prefix is not enough: the lengths have to match as well.
    EXPECT_FALSE(KQGameRuntimeImpl::caseInsensitiveStringCompare("pack", "pack1"));
    EXPECT_FALSE(KQGameRuntimeImpl::caseInsensitiveStringCompare("pack1", "pack2"));
}

TEST_F(KQGameRuntimeSdkTest, TheAdPolicyAnswersTheSdkExceptWhileALevelIsShown) {
    EXPECT_EQ(QorSDKUtil::getInstance()->GetListener()->GetAdListener(),
              static_cast<QorAdListener*>(runtime.get()));
    EXPECT_TRUE(runtime->CanShowAdImmediately());
    // The journal entry lists the show result before the number 10001, the reverse of the order in
    // which the call takes them.
    runtime->OnAdFinished("channel_admob", 10001, QOR_AD_SHOW_RESULT_NOT_SHOWN);
    EXPECT_EQ(parts->journal->back(),
              "KQAdLogic::OnAdFinished " + std::to_string(QOR_AD_SHOW_RESULT_NOT_SHOWN) + " 10001");

    // A level counts as shown once the view manager holds an animation bound to the current level
    // runtime. From then on both ad questions are answered with false, and the refused slot logs
    // its reason.
    ASSERT_TRUE(runtime->StartLevelByID(1));
    auto animation = std::make_shared<KQAnimation>();
    animation->SetLevelRuntime(runtime->GetCurrentLevel());
    parts->viewManager->animation = animation;
    LogCapture log;
    EXPECT_FALSE(runtime->CanShowAdImmediately());
    EXPECT_FALSE(runtime->ShowAdAtSlot(2, 0));
    EXPECT_TRUE(log.contains("User is not on worldmap layer"));
    // The view manager shares ownership of the animation, so it is taken out again and does not
    // outlive the test there.
    parts->viewManager->animation = nullptr;
}

// During a video the game is silent and still; afterwards the settings decide the volumes,
// not what they were before.
TEST_F(KQGameRuntimeSdkTest, ARewardedVideoSilencesAndStopsTheGameUntilItEnds) {
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    // Half volume is neither of the values expected afterwards. With music off and sound on, the
    // end of the video must give 0.0 and 1.0, so a restored 0.5 would be noticed.
    sound.setMusicVolume(0.5f);
    runtime->GetSetting()->SetMusicOn(false);
    runtime->GetSetting()->SetSoundOn(true);

    runtime->onRewardedVideoBegin();
    EXPECT_EQ(sound.musicVolume(), 0.0f);
    EXPECT_EQ(sound.effectVolume(), 0.0f);
    EXPECT_TRUE(engine::Director::shared().areFramesStopped());

    runtime->onRewardedVideoEnd();
    EXPECT_EQ(sound.musicVolume(), 0.0f);
    EXPECT_EQ(sound.effectVolume(), 1.0f);
    EXPECT_FALSE(engine::Director::shared().areFramesStopped());

    runtime->onRewardedVideoFinished();
    EXPECT_EQ(parts->journal->back(),
              "KQViewManager::ShowFreeCrystalLayerWhenRewardedVideoFinished");
}

// The login answer sets up the build's provider with its key, and the runtime listens.
TEST_F(KQGameRuntimeSdkTest, TheLoginAnswerSetsUpTheRewardedVideoProvider) {
    // This request comes from the login in SetUp. An empty dynamic_config is enough for the
    // provider to be set up.
    ASSERT_EQ(network->loginRequests.size(), 1u);
    network->loginRequests[0].completion(true, JsonOf(R"({"dynamic_config": {}})"));

    QorSDKUtil* sdk = QorSDKUtil::getInstance();
    ASSERT_NE(sdk->GetRewardedVideoAbstraction(), nullptr);
    EXPECT_EQ(sdk->GetRewardedVideoAbstraction()->GetProviderName(), "supersonic");
    EXPECT_EQ(sdk->GetRewardedVideoAbstraction()->GetConfig().at("app_key"), "0000abcd");
    EXPECT_EQ(sdk->GetRewardedVideoListener(), runtime.get());
}

// The pop-up reward events raised while the block runs: "<type> <count>".
CallJournal PopUpsDuring(const std::function<void()>& block) {
    CallJournal popUps;
    // The connection is scoped because the callback holds a reference to the local list: it has to
    // be cut when the function returns, or a later event would write to a destroyed object.
    const boost::signals2::scoped_connection connection =
        QorEventManager::GetInstance()->addEventCallback(
            KQ_GAME_EVENT_POPUP_REWARD, [&popUps](const QorEvent& event) {
                // The cast is unchecked and relies on this event id being raised with a
                // KQPopUpRewardEvent.
                const auto& reward = static_cast<const KQPopUpRewardEvent&>(event);
                popUps.push_back(std::to_string(reward.GetRewardType()) + " " +
                                 std::to_string(reward.GetNum()));
            });
    block();
    return popUps;
}

TEST_F(KQGameRuntimeSdkTest, TheFirstPurchaseGrantsTheFirstPaidRewardOnce) {
    runtime->GetUserData()->DecreaseLife();
    runtime->GetUserData()->DecreaseLife();
    CallJournal popUps = PopUpsDuring([this] { runtime->ExecuteFirstPaidReward(); });

    EXPECT_TRUE(runtime->GetUserData()->isPaid());
    EXPECT_EQ(popUps, CallJournal{"5 3"});
    EXPECT_EQ(*parts->journal, (CallJournal{"KQRewardLogic::ExecuteReward 201",
                                            "KQRewardLogic::ExecuteRewardAndPopUp 202",
                                            "KQRewardLogic::ExecuteRewardAndPopUp 203"}));

    // The first call has marked the user as paid. With the journal emptied, the repeated call must
    // leave both lists empty, so neither a reward nor a pop-up is given twice.
    parts->journal->clear();
    popUps = PopUpsDuring([this] { runtime->ExecuteFirstPaidReward(); });
    EXPECT_TRUE(popUps.empty());
    EXPECT_EQ(*parts->journal, CallJournal{});
}

TEST_F(KQGameRuntimeSdkTest, AStarterPackBoughtInItsOfferGrantsItsOwnReward) {
    struct Case {
        bool effective;
        bool purchaseState;
        CallJournal rewards;
    };
    // The pack's rewards need both flags. If the offer is no longer effective, or the offer
    // manager does not confirm the purchase, the expected list is empty.
    const Case cases[] = {
        {true,
         true,
         {"KQRewardLogic::ExecuteReward 211", "KQRewardLogic::ExecuteReward 0",
          "KQRewardLogic::ExecuteRewardAndPopUp 213"}},
        {true, false, {}},
        {false, true, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.effective << test.purchaseState);
        runtime->InitWhenUserLogin("fb1");
        const std::shared_ptr<KQUserData> record = runtime->GetUserData();
        // The previous round left the user paid, which would block the reward, so the record is
        // put back to unpaid before the flags are set.
        record->Parse(JsonOf(R"({"isPaid": false})"));
        record->SetStarterPackPurchase(true);
        record->SetStarterPackEffective(test.effective);
        parts->specialOfferManager->purchaseState = test.purchaseState;
        parts->journal->clear();

        runtime->ExecuteFirstPaidReward();

        // The user becomes paid and the pack's purchase mark is used up in all three cases, even
        // when no reward is granted.
        EXPECT_TRUE(record->isPaid());
        EXPECT_FALSE(record->IsStarterPackPurchase());
        CallJournal rewards;
        // Other classes write to the same journal, so just the reward entries are compared.
        for (const std::string& entry : *parts->journal) {
            if (entry.starts_with("KQRewardLogic::")) {
                rewards.push_back(entry);
            }
        }
        EXPECT_EQ(rewards, test.rewards);
    }
}

}  // namespace
