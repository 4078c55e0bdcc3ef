/*
 * Runs the game runtime frame by frame against recording fakes and compares the whole journal, so
 * an extra, missing or reordered step fails a test. The fakes, the recording animation and the
 * recording scene write to one shared journal, which makes the order across them visible. Frame
 * queues a call and a task, runs one Update and returns what was noted. The later tests use the
 * same journal, the log and the recorded requests to follow the background, the foreground,
 * interstitials and push actions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Core/KQScheduleManager.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdSlots.h"
#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/View/Scenes/GameScene.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/CallJournal.h"
#include "support/Engine/QuietScene.h"
#include "support/LogCapture.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace {

using testing_support::CallJournal;

// Stands for the presentation and notes its updates in the shared journal; the elapsed time is not
// recorded.
class RecordingAnimation : public KQAnimation {
public:
    explicit RecordingAnimation(std::shared_ptr<CallJournal> journal)
        : m_pJournal(std::move(journal)) {}
    void Update(float) override { m_pJournal->push_back("KQAnimation::Update"); }

private:
    std::shared_ptr<CallJournal> m_pJournal;
};

// A real GameScene by type, so the runtime treats it as the game scene, with the two calls made on
// it replaced by journal entries.
class RecordingGameScene : public testing_support::QuietScene<GameScene> {
public:
    explicit RecordingGameScene(std::shared_ptr<CallJournal> journal)
        : m_pJournal(std::move(journal)) {}
    void pushDialogInParentOf(const char* sceneFile, KQWorldMapLayerBase*) override {
        m_pJournal->push_back(std::string("pushDialogInParentOf ") + sceneFile);
    }
    void updateWaitingLayer(float) override { m_pJournal->push_back("updateWaitingLayer"); }

private:
    std::shared_ptr<CallJournal> m_pJournal;
};

// A scene other than the game scene.
using OtherScene = testing_support::QuietScene<>;

// One frame after the runtime started: a queued call, a due task, the game scene and the
// presentation all note what ran, in order.
class KQGameRuntimeFrameTest : public testing_support::GameRuntimeFixture {
protected:
    void SetUp() override {
        GameRuntimeFixture::SetUp();
        // Put in place before GetInstance, so the runtime already finds the recording animation
        // when it starts.
        parts->viewManager->animation = std::make_shared<RecordingAnimation>(parts->journal);
        runtime = KQGameRuntimeImpl::GetInstance();
        runtime->SetCurrentScene(&scene);
    }

    // Runs one frame and returns a copy of the journal, so a second Frame in the same test leaves
    // the earlier result alone.
    CallJournal Frame() {
        // Emptied in place, not replaced: the animation and the scene hold pointers to this same
        // journal.
        parts->journal->clear();
        QorSDKUtil::getInstance()->SafeAsyncCall([this] { parts->journal->push_back("queued"); });
        // A delay of 0 makes the task due in the Update that follows.
        runtime->GetScheduleManager()->AddTask(0, "frame test",
                                               [this] { parts->journal->push_back("task"); });
        runtime->Update(1.0f / 60);
        return *parts->journal;
    }

    std::shared_ptr<KQGameRuntimeImpl> runtime;
    RecordingGameScene scene{parts->journal};
};

// With no user bound, neither the crystal store nor the animation is updated, although both are in
// place.
TEST_F(KQGameRuntimeFrameTest, BeforeLoginOnlyTheQueueTheScheduleAndTheInvitationsRun) {
    EXPECT_EQ(Frame(),
              (CallJournal{"queued", "updateWaitingLayer", "task", "KQInviteFriendLogic::Update"}));
}

TEST_F(KQGameRuntimeFrameTest, ABoundUserAddsTheHolidaySaleAndThePresentationFirst) {
    runtime->InitWhenUserLogin("");
    ASSERT_TRUE(runtime->IsUserInited());

    EXPECT_EQ(Frame(), (CallJournal{"KQCrystalStoreLogic::Update", "KQAnimation::Update", "queued",
                                    "updateWaitingLayer", "task", "KQInviteFriendLogic::Update"}));
}

// The scene's kind decides: with another scene or none at all, "updateWaitingLayer" disappears and
// the other steps keep their order.
TEST_F(KQGameRuntimeFrameTest, OnlyTheGameSceneUpdatesItsWaitingLayer) {
    OtherScene other;
    runtime->SetCurrentScene(&other);
    EXPECT_EQ(Frame(), (CallJournal{"queued", "task", "KQInviteFriendLogic::Update"}));

    runtime->SetCurrentScene(nullptr);
    EXPECT_EQ(Frame(), (CallJournal{"queued", "task", "KQInviteFriendLogic::Update"}));
}

// No user is bound here, so these steps do not depend on a login. Each half clears the journal
// first, because the lists are compared in full.
TEST_F(KQGameRuntimeFrameTest, TheBackgroundHandsOverTheNotificationsAndTheForegroundReverses) {
    parts->journal->clear();
    runtime->DidEnterBackground();
    EXPECT_EQ(*parts->journal,
              (CallJournal{"KQLocalNotificationLogic::RegisterLocalNotifications"}));

    parts->journal->clear();
    runtime->WillEnterForeground();
    EXPECT_EQ(*parts->journal, (CallJournal{"KQSocialManager::CheckNewRequests",
                                            "KQAdLogic::ClearShown", "KQAdLogic::ShowAdAtSlot 1 0",
                                            "KQLocalNotificationLogic::ClearLocalNotifications",
                                            "KQViewManager::OnGameActived", "TrackEventLaunch",
                                            "KQViewManager::ShowLikeUsOnFacebookReward"}));
}

TEST_F(KQGameRuntimeFrameTest, NoInterstitialIsShownWhileALevelIsShown) {
    runtime->InitWhenUserLogin("");
    ASSERT_TRUE(runtime->StartLevelByID(1));
    // The level must be known to the animation as well: that is how the runtime sees that a level
    // is on screen.
    parts->viewManager->animation->SetLevelRuntime(runtime->GetCurrentLevel());
    testing_support::LogCapture log;

    EXPECT_FALSE(runtime->ShowAdAtSlot(KQAD_SLOT_GAME_BACKTOFOREGROUND, 0));

    EXPECT_TRUE(log.contains("User is not on worldmap layer"));
    // Takes the level back, so the fake animation does not hold on to it after the test.
    parts->viewManager->animation->SetLevelRuntime(nullptr);
}

// The push service learns of the start, the login and the background; a push action waits for
// the next frame of a bound user.
TEST_F(KQGameRuntimeFrameTest, PushValuesFollowTheLifecycleAndPushActionsTheFrame) {
    runtime->InitWhenUserLogin("fb1");
    LogInSocial("fb1");
    runtime->OnLoginSuccess();
    runtime->DidEnterBackground();
    KQRecordPnInformationManager::destroyInstance();
    // The values are compared in the order they were sent, so a step of the lifecycle that moves
    // or repeats shows up here.
    EXPECT_EQ(platform->pnValues,
              (std::vector<std::string>{"internalVersion", "enterGameTime", "isFacebookUser",
                                        "user 1", "user 0", "exitGameTime"}));

    KQPushNotificationManager::getInstance()->addPushNotificationInstances("holiday_event", "");
    // Adding the push action triggers nothing by itself; the Update below picks it up and passes
    // the holiday trigger on to the crystal store.
    EXPECT_TRUE(parts->crystalStoreLogic->triggers.empty());
    runtime->Update(0.1f);
    EXPECT_EQ(parts->crystalStoreLogic->triggers,
              std::vector<KQHOLIDAY_EVENT_TRIGGER>{KQHOLIDAY_EVENT_TRIGGER_PN});
    // The received push is also reported to the server, once.
    EXPECT_EQ(network->requestsTo("api/pushstat/receive").size(), 1u);
}

}  // namespace
