// The game scene's sync indicator: its five looks, the runtime and the sync state machine
// choosing them around an upload, the upload on a tap, and the presentation forgetting a
// destroyed indicator.
#include "Classes/View/Dialogs/KQSyncUserDataLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Scenes/GameScene.h"
#include "GameSceneStage.h"
#include "engine/Rc.h"
#include "engine/scenes/SceneReader.h"
#include "engine/scenes/TimelineManager.h"
#include "support/FakeClock.h"

namespace {

using KQSyncUserDataLayerTest = view_testing::GameSceneStage;

// The looks are told apart by the name of the timeline running right now, so a check can follow
// the call that started it without a frame between.
std::string running(KQSyncUserDataLayer* indicator) {
    return indicator->GetAnimManager()->runningName();
}

TEST_F(KQSyncUserDataLayerTest, EachLookPlaysItsTimelineOfTheDemoFile) {
    GameScene* scene = enter();
    KQSyncUserDataLayer* indicator = scene->getSyncUserDataLayer();
    const struct {
        void (KQSyncUserDataLayer::*play)();
        const char* timeline;
    } looks[] = {
        {&KQSyncUserDataLayer::playSyncAnimation, KQSyncUserDataLayer::ANIMATION_SYNC},
        {&KQSyncUserDataLayer::playSyncSuccessAnimation, KQSyncUserDataLayer::ANIMATION_SUCCESS},
        {&KQSyncUserDataLayer::playSyncFailureAnimation, KQSyncUserDataLayer::ANIMATION_FAILURE},
        {&KQSyncUserDataLayer::playSyncFailureDisappearAnimation,
         KQSyncUserDataLayer::ANIMATION_FAILURE_DISAPPEAR},
        {&KQSyncUserDataLayer::playNonSyncAnimation, KQSyncUserDataLayer::ANIMATION_NON_SYNC},
    };
    for (const auto& look : looks) {
        // The trace names the look that failed. Each look starts over the one before it, so a play
        // call must replace a running timeline at once.
        SCOPED_TRACE(look.timeline);
        (indicator->*look.play)();
        EXPECT_EQ(running(indicator), look.timeline);
    }
    // The whole list is compared, order included: a sixth timeline in the file fails here even
    // while the five looks still play.
    EXPECT_EQ(
        indicator->GetAnimManager()->names(),
        (std::vector<std::string>{"non_sync", "sync", "success", "failure", "failure_disappear"}));
}

TEST_F(KQSyncUserDataLayerTest, ATapUploadsAndAFailureFadesThreeSecondsLater) {
    testing_support::FakeClock clock;
    seenATutorial();
    GameScene* scene = enter();
    KQSyncUserDataLayer* indicator = scene->getSyncUserDataLayer();
    // Hidden first, so that only the tap can account for the indicator being visible below.
    indicator->setVisible(false);

    indicator->onContinueToSync(nullptr);
    EXPECT_TRUE(indicator->isVisible()) << "an upload the player asked for shows";
    EXPECT_EQ(running(indicator), "sync");
    // The request stays unanswered until the test calls its completion, which is why the sync look
    // can be checked first. The size is asserted because uploads[0] is used next.
    const auto uploads = network->requestsTo("api/user/save");
    ASSERT_EQ(uploads.size(), 1u);

    uploads[0].completion(false, Json::Value());
    EXPECT_EQ(running(indicator), "failure");
    // The failure look is held for 3 s of the fake clock: at 2 s it still runs, at 2 + 1 = 3 s it
    // gives way to the fade. Each step needs a frame after it for the change to be noticed.
    clock.Advance(2);
    frames(1);
    EXPECT_EQ(running(indicator), "failure");
    clock.Advance(1);
    frames(1);
    EXPECT_EQ(running(indicator), "failure_disappear");
}

TEST_F(KQSyncUserDataLayerTest, AnUploadOfTheStateMachineDuringPlayStaysHiddenButPlays) {
    GameScene* scene = enter();
    KQSyncUserDataLayer* indicator = scene->getSyncUserDataLayer();
    indicator->setVisible(false);
    // Begun on the runtime and not by the indicator's tap handler, the upload must not bring a
    // hidden indicator into view, though its timelines still follow the state.
    runtime->SyncUserDataBegin(true);
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_EQ(running(indicator), "sync");
    runtime->DoWhenSyncUserDataSucceed(true);
    EXPECT_EQ(running(indicator), "success");
}

TEST_F(KQSyncUserDataLayerTest, ADestroyedIndicatorIsForgottenButAnotherOneStays) {
    GameScene* scene = enter();
    // A spare indicator read and dropped at the frame's end leaves the scene's registered.
    ASSERT_NE(dynamic_cast<KQSyncUserDataLayer*>(
                  engine::SceneReader().readFile("UserSync.ccbi", nullptr, {320, 480})),
              nullptr);
    frames(1);
    // The end of an indicator may clear the registration only if it names that very indicator;
    // clearing it regardless would lose the scene's.
    EXPECT_EQ(animation->GetSyncUserDataLayer(), scene->getSyncUserDataLayer());

    // Held by a reference, this one outlives the frame's end and goes when the test lets go of it.
    engine::Rc<KQSyncUserDataLayer> other(dynamic_cast<KQSyncUserDataLayer*>(
        engine::SceneReader().readFile("UserSync.ccbi", nullptr, {320, 480})));
    ASSERT_NE(other.get(), nullptr);
    animation->SetSyncUserDataLayer(other.get());
    // After this frame the test's reference is the one left, so reset() destroys the indicator on
    // the spot.
    frames(1);
    other.reset();
    // The registration becomes null; it does not fall back to the scene's own indicator, which is
    // still there.
    EXPECT_EQ(animation->GetSyncUserDataLayer(), nullptr);
}

}  // namespace
