// The splash, login and loading scenes and the clouds between them, on the game's own scene
// files and the runtime proper.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/View/Scenes/GameLoadingScene.h"
#include "Classes/View/Scenes/GameLoginScene.h"
#include "Classes/View/Scenes/GameSplash.h"
#include "Classes/View/WorldMap/KQGameLoadingLayer.h"
#include "FlowStage.h"
#include "engine/Alert.h"
#include "engine/app/Director.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeRuntimeParts.h"

namespace {

using view_testing::FlowStage;

class GameFlowScenesTest : public FlowStage {
protected:
    // The frame (counted from the first, which enters the scene) on which the running scene
    // became one of the class; 0 when it did not within the limit.
    int frameOf(const std::string& className, int limit, float dt = kFrame) {
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1, dt);
            if (runningClass() == className) {
                return frame;
            }
        }
        return 0;
    }

    KQGameLoadingLayer* clouds() const {
        return dynamic_cast<GameLoadingBaseScene*>(runningLayer())->getCloudLayer();
    }
};

// The frame time, and the frame on which the login scene runs: the splash counts from the
// frame after the one that entered it, builds the login scene on its third and switches once
// more than 2 s have passed.
struct SplashCase {
    float dt;
    int switchFrame;
};

class SplashTimingTest : public GameFlowScenesTest,
                         public testing::WithParamInterface<SplashCase> {};

TEST_P(SplashTimingTest, ShowsTheLoginSceneAfterItsThirdFrameAndTwoSeconds) {
    engine::Director::shared().runFirstScene(GameSplash::scene());
    EXPECT_EQ(frameOf("GameLoginScene", 200, GetParam().dt), GetParam().switchFrame);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SplashTimingTest,
                         testing::Values(SplashCase{1.0f / 60.0f, 122}, SplashCase{3.0f, 4},
                                         SplashCase{1.0f, 4}, SplashCase{0.7f, 4},
                                         SplashCase{0.5f, 6}));

TEST_F(GameFlowScenesTest, SplashHasNoWaitingLayerAndNoClouds) {
    run(GameSplash::scene());
    GameBaseScene* splash = runningLayer();
    testing_support::LogCapture log;
    EXPECT_FALSE(splash->isWaitingLayerShowing());
    splash->cloudOpen();
    EXPECT_TRUE(
        log.contains("GameSplash::isWaitingLayerShowing should not be called, figure it out", 2));
    EXPECT_TRUE(log.contains("GameSplash::cloudOpen should not be called, figure it out", 2));
}

TEST_F(GameFlowScenesTest, LoginScenePushesTheLoginDialogAndKeepsTheCloudsHidden) {
    run(GameLoginScene::scene());
    const GameBaseScene* login = runningLayer();
    ASSERT_NE(login->getTopDialog(), nullptr);
    EXPECT_EQ(login->getTopDialog()->GetFileName(), "Login.ccbi");
    EXPECT_FALSE(clouds()->isVisible());
    EXPECT_FALSE(clouds()->isTouchEnabled());
    EXPECT_EQ(clouds()->zOrder(), KQGameLoadingLayer::kZOrder);
    EXPECT_EQ(clouds()->touchPriority(), KQGameLoadingLayer::kTouchPriority);
    EXPECT_EQ(m_pRuntime->GetCurrentScene(), login);
}

// The guest button of "Login.ccbi" lies here; a tap that reaches it starts the loading.
constexpr engine::Point kGuestButton{160, 140};

class CloudTimelineTest : public GameFlowScenesTest,
                          public testing::WithParamInterface<std::string> {};

TEST_P(CloudTimelineTest, SwallowsEveryTapWhileItRuns) {
    run(GameLoginScene::scene());
    KQGameLoadingLayer* layer = clouds();
    if (GetParam() == "cloud_close") {
        layer->cloudClose(LOADING_GUEST_LOGIN, 0);
    } else if (GetParam() == "waiting_cloud_open") {
        layer->waitingCloudOpen();
    } else {
        layer->cloudOpen();
    }
    frames(10);
    tap(kGuestButton);
    frames(1);
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOGIN);
    EXPECT_TRUE(layer->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Timelines, CloudTimelineTest,
                         testing::Values("cloud_close", "waiting_cloud_open", "cloud_open"));

TEST_F(GameFlowScenesTest, AfterWaitingTheCloudsStayUntilOpenedAndThenLetTapsThrough) {
    run(GameLoginScene::scene());
    KQGameLoadingLayer* layer = clouds();
    layer->waitingCloudOpen();
    frames(60);
    tap(kGuestButton);
    frames(1);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOGIN);

    layer->cloudOpen();
    frames(31);
    EXPECT_FALSE(layer->isVisible());
    tap(kGuestButton);
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOADING);
}

TEST_F(GameFlowScenesTest, ClosedCloudsReplaceTheSceneByALoadingSceneOfTheirType) {
    run(GameLoginScene::scene());
    clouds()->cloudClose(LOADING_NEXT_SCENE, 2);
    EXPECT_EQ(clouds()->GetLoadingType(), LOADING_NEXT_SCENE);
    // The 0.5 s timeline ends in its 30th frame, which replaces the scene.
    EXPECT_EQ(frameOf("GameLoadingScene", 40), 30);
    const auto* loading = dynamic_cast<GameLoadingScene*>(runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getSceneId(), 2);
    EXPECT_TRUE(clouds()->isVisible());
}

TEST_F(GameFlowScenesTest, LoadingRequestsOnePicturePerFrameThenSwitchesToTheGameScene) {
    // Scene 0 shares "cellmap.png"; scene 1 has two pictures of its own.
    run(GameLoadingScene::scene(LOADING_PICKED_SCENE, 1));
    auto* loading = dynamic_cast<GameLoadingScene*>(runningLayer());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNumberOfPictures(), 3);
    std::vector<int> loaded;
    while (runningClass() == "GameLoadingScene" && loaded.size() < 10) {
        loaded.push_back(loading->getLoadedCount());
        frames(1);
    }
    // Requested on frames 2, 4 and 5 (frame 3 only moves to the second set); each load
    // arrives in the frame after its request.
    EXPECT_EQ(loaded, (std::vector<int>{0, 0, 1, 1, 2}));
    EXPECT_EQ(runningClass(), "GameScene");
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
}

TEST_F(GameFlowScenesTest, GuestLoadingSpendsOneFrameChoosingTheSceneOfTheCurrentLevel) {
    m_pRuntime->InitWhenUserLogin("");
    run(GameLoadingScene::scene(LOADING_GUEST_LOGIN, 0));
    auto* loading = dynamic_cast<GameLoadingScene*>(runningLayer());
    EXPECT_EQ(loading->getSceneId(), 0);
    frames(1);
    EXPECT_EQ(loading->getSceneId(), 1);
    EXPECT_EQ(loading->getLoadedCount(), 0);
    int frame = 2;
    while (runningClass() == "GameLoadingScene" && frame < 20) {
        frames(1);
        ++frame;
    }
    // One frame more than a scene already known.
    EXPECT_EQ(frame, 7);
    EXPECT_EQ(runningClass(), "GameScene");
}

TEST_F(GameFlowScenesTest, FailedSocialLoginAlertsAndReturnsToALoginScene) {
    engine::Alert::clearShown();
    run(GameLoadingScene::scene(LOADING_SOCIAL_LOGIN, 0));
    // The login of no network fails at once; its step runs in the next frame.
    EXPECT_TRUE(clouds()->isVisible());
    frames(2);
    ASSERT_EQ(engine::Alert::shown().size(), 1u);
    EXPECT_EQ(engine::Alert::shown()[0].text, "Login Failed with Message:\r\n");
    EXPECT_EQ(runningClass(), "GameLoginScene");
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOGIN);
}

TEST_F(GameFlowScenesTest, LoadingSceneHasNoWaitingLayer) {
    run(GameLoadingScene::scene(LOADING_PICKED_SCENE, 1));
    testing_support::LogCapture log;
    runningLayer()->showWaitingLayer();
    EXPECT_TRUE(
        log.contains("GameLoadingScene::showWaitingLayer should not be called, figure it out", 2));
}

}  // namespace
