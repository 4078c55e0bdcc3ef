// The game scene over the demo asset tree and the game runtime proper: its views and their
// order, the hand-over to the level presentation and the runtime, the waiting layer and its
// time limit, the holiday notice, the frame and what is forgotten when the scene is left.
#include "Classes/View/Scenes/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataManager.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Dialogs/KQSyncUserDataLayer.h"
#include "Classes/View/Dialogs/KQWaitingLayer.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "DialogStage.h"
#include "GameSceneStage.h"
#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/TimelineManager.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// A touch handler just below the waiting layer that claims and counts every touch.
class CountingHandler : public engine::TouchHandler {
public:
    // Returning true claims the touch. A count that stays at 0 therefore means that a handler
    // asked earlier kept the touch to itself.
    bool touchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    void touchMoved(engine::Touch*) override {}
    void touchEnded(engine::Touch*) override {}
    void touchCancelled(engine::Touch*) override {}

    int began = 0;
};

using GameSceneTest = view_testing::GameSceneStage;

TEST_F(GameSceneTest, BuildsEveryViewOnceUnderTheRootAtItsZOrderOffTheStack) {
    GameScene* scene = enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isGameScene());
    EXPECT_EQ(runtime->GetCurrentScene(), scene);

    // The order matters more than the single numbers. The world map and its display (10) cover the
    // level's views (2 and 3), the reward notice (10000) lies over both, and the hint (100001),
    // the sync indicator (999999) and the waiting layer (1000000) follow in that order, so nothing
    // in the table covers the waiting layer.
    const struct {
        const char* what;
        engine::Node* view;
        int z;
    } views[] = {
        {"board view", scene->getMapLayer(), 2},
        {"item bar", scene->getItemLayer(), 3},
        {"world map", scene->getWorldMapLayer(), 10},
        {"heads-up display", scene->getWorldMapUILayer(), 10},
        {"goal display", scene->getTargetLayer(), 3},
        {"pop-up reward notice", scene->getPopUpRewardLayer(), 10000},
        {"sync indicator", scene->getSyncUserDataLayer(), 999999},
        {"scene-switch hint", scene->getSwitchSceneHintLayer(), 100001},  // above every dialog
        {"waiting layer", scene->getWaitingLayer(), 1000000},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.what);
        ASSERT_NE(v.view, nullptr);
        EXPECT_EQ(v.view->parent(), scene->getRootNode());
        EXPECT_EQ(v.view->zOrder(), v.z);
    }
    EXPECT_EQ(scene->getTopDialog(), nullptr) << "no view is stacked";
    EXPECT_EQ(scene->getWorldMapLayer()->GetSceneId(), 1);
    EXPECT_EQ(scene->getWorldMapLayer()->GetLoadingSceneType(), LOADING_GUEST_LOGIN);
    EXPECT_EQ(scene->getWorldMapLayer()->GetUILayer(), scene->getWorldMapUILayer());
    EXPECT_EQ(scene->getWorldMapLayer()->GetFileName(), "WorldMapLayer1.ccbi");
    EXPECT_EQ(scene->getSyncUserDataLayer()->GetAnimManager()->runningName(), "non_sync");
    EXPECT_FALSE(scene->getWaitingLayer()->isVisible());
    EXPECT_FALSE(scene->getWaitingLayer()->isTouchEnabled());
    EXPECT_EQ(scene->getWaitingLayer()->touchPriority(), -1000000);
}

// Each pass replaces the scene of the pass before, so this also covers going straight from one
// game scene to the next. The picked type differs from the default of enter(), which shows that
// the map gets the type passed in.
TEST_F(GameSceneTest, TheWorldMapOfEachDemoSceneLoads) {
    for (int sceneId : runtime->GetSceneIds()) {
        SCOPED_TRACE(sceneId);
        GameScene* scene = enter(sceneId, LOADING_PICKED_SCENE);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getWorldMapLayer()->GetFileName(),
                  runtime->GetWorldMapCcbFileName(sceneId));
        EXPECT_EQ(scene->getWorldMapLayer()->GetLoadingSceneType(), LOADING_PICKED_SCENE);
    }
}

TEST_F(GameSceneTest, WithoutThePopUpRewardFlagOnlyTheNoticeIsMissing) {
    // The flag has to be cleared before enter(), because the scene builds its views there. The
    // checks below make sure that leaving one view out does not stop the sync indicator and the
    // waiting layer from being built.
    KQVersionConfig::Config().m_bPopUpRewardLayer = false;
    GameScene* scene = enter();
    EXPECT_EQ(scene->getPopUpRewardLayer(), nullptr);
    EXPECT_EQ(scene->findCachedDialog("PopUpRewardLayer.ccbi"), nullptr);
    EXPECT_NE(scene->getSyncUserDataLayer(), nullptr);
    EXPECT_NE(scene->getWaitingLayer(), nullptr);
}

TEST_F(GameSceneTest, ThePresentationAndTheRuntimeGetTheViewsAndTheLevelsOnesAreHidden) {
    GameScene* scene = enter();
    EXPECT_EQ(runtime->GetWorldMapLayer(), scene->getWorldMapLayer());
    EXPECT_EQ(animation->m_pMapLayer, scene->getMapLayer());
    EXPECT_EQ(animation->m_pTargetLayer, scene->getTargetLayer());
    EXPECT_EQ(animation->m_pItemLayer, scene->getItemLayer());
    EXPECT_EQ(animation->GetSyncUserDataLayer(), scene->getSyncUserDataLayer());
    EXPECT_EQ(animation->GetSwitchSceneHintLayer(), scene->getSwitchSceneHintLayer());
    EXPECT_FALSE(scene->getMapLayer()->isVisible());
    EXPECT_FALSE(scene->getTargetLayer()->isVisible());
    EXPECT_FALSE(scene->getItemLayer()->isVisible());
    // The presentation reaches the three views through the pointers checked above, so this call
    // shows that they are the scene's own views and not merely set.
    animation->ShowGameUI();
    EXPECT_TRUE(scene->getMapLayer()->isVisible());
    EXPECT_TRUE(scene->getTargetLayer()->isVisible());
    EXPECT_TRUE(scene->getItemLayer()->isVisible());
    KQAnimation().HideGameUI();  // no views: nothing to hide
}

// The fixture holds the presentation and the runtime beyond the life of the scene. A view pointer
// left in either of them would dangle once the scene is gone, so leaving has to reset each one.
TEST_F(GameSceneTest, AfterLeavingNeitherThePresentationNorTheRuntimeHoldsAView) {
    enter();
    leave();
    EXPECT_EQ(runtime->GetWorldMapLayer(), nullptr);
    EXPECT_EQ(runtime->GetCurrentScene(), nullptr);
    EXPECT_EQ(animation->m_pMapLayer, nullptr);
    EXPECT_EQ(animation->m_pTargetLayer, nullptr);
    EXPECT_EQ(animation->m_pItemLayer, nullptr);
    EXPECT_EQ(animation->GetSyncUserDataLayer(), nullptr);
    EXPECT_EQ(animation->GetSwitchSceneHintLayer(), nullptr);
}

TEST_F(GameSceneTest, WhenEnteredTheRuntimeStartsTheGame) {
    enter();
    // A guest who never saw a tutorial plays the first level at once.
    ASSERT_EQ(parts->viewManager->startedLevels.size(), 1u);
    EXPECT_EQ(parts->viewManager->startedLevels[0], runtime->GetCurrentLevel());
}

TEST_F(GameSceneTest, WhenEnteredAfterATutorialTheRuntimeEntersTheWorldMap) {
    // This has to come before enter(), since the runtime chooses between the first level and the
    // world map while the scene is being entered.
    seenATutorial();
    enter();
    EXPECT_TRUE(parts->viewManager->startedLevels.empty());
    EXPECT_TRUE(journalHas("KQViewManager::EnterWorldMap 1 0 0"));
}

TEST_F(GameSceneTest, EachFrameAsksTheSyncMachineAsTheScheduler) {
    enter();
    // enter() has already run a frame, which may have marked the request as the scheduler's.
    // Setting another origin first makes sure that the mark checked below comes from the one frame
    // that follows.
    KQSyncUserDataManager::getInstance()->setFromWhereAndCriticalDataSynchronized(
        KQSyncUserDataManager::DefaultPlace);
    frames(1);
    EXPECT_TRUE(KQSyncUserDataManager::getInstance()->isRequestFromSyncUserDataScheduler());
}

TEST_F(GameSceneTest, TheWaitingLayerClaimsEveryTouchAndShutsEveryDialogWhileItShows) {
    GameScene* scene = enter();
    KQCCBDialog* notice = scene->loadFromFile("NoticeBox.ccbi");
    frames(30);
    CountingHandler below;
    // The dispatcher asks lower priorities first. The waiting layer has -1000000, so this handler
    // at -999999 comes right after it and sees a touch only when the waiting layer lets it pass.
    engine::TouchDispatcher::shared().addHandler(&below, KQWaitingLayer::kTouchPriority + 1, true);

    scene->showWaitingLayer();
    EXPECT_TRUE(scene->isWaitingLayerShowing());
    EXPECT_FALSE(notice->CanOperate(false));
    // The touch lies in the middle of the 320 x 480 design area. Each began is paired with an
    // ended of the same id, so no touch is left open for the second half of the test.
    engine::TouchDispatcher::shared().began(1, {160, 240});
    engine::TouchDispatcher::shared().ended(1, {160, 240});
    EXPECT_EQ(below.began, 0);

    scene->hideWaitingLayer();
    EXPECT_FALSE(scene->isWaitingLayerShowing());
    EXPECT_TRUE(notice->CanOperate(false));
    engine::TouchDispatcher::shared().began(2, {160, 240});
    engine::TouchDispatcher::shared().ended(2, {160, 240});
    EXPECT_EQ(below.began, 1);
    // The handler lives on the stack and the dispatcher is shared, so it must be taken out before
    // the test returns.
    engine::TouchDispatcher::shared().remove(&below);
}

TEST_F(GameSceneTest, AWaitingLayerLeftUpIsHiddenAfter120sAndTheTransactionsDropped) {
    GameScene* scene = enter();
    scene->showWaitingLayer();
    // The steps of 1 s add up to exactly 120, and the limit is passed only by more than that. The
    // single update further down makes it 121 and hides the layer.
    for (int second = 0; second < 120; ++second) {
        scene->updateWaitingLayer(1);
    }
    EXPECT_TRUE(scene->isWaitingLayerShowing()) << "120 s is not past the limit";
    LogCapture log;
    // Cleared here so that the reset found below can only come from the update that passes the
    // limit.
    parts->journal->clear();
    scene->updateWaitingLayer(1);
    EXPECT_FALSE(scene->isWaitingLayerShowing());
    EXPECT_TRUE(log.contains("the waiting layer showed for more than 120 s", 2));
    EXPECT_TRUE(journalHas("KQViewManager::ResetTransactionCount"));

    // Showing the layer has to set the time back to 0. If it went on from 121, the first update of
    // this loop would hide the layer again.
    scene->showWaitingLayer();
    for (int second = 0; second < 120; ++second) {
        scene->updateWaitingLayer(1);
    }
    EXPECT_TRUE(scene->isWaitingLayerShowing()) << "shown again, it gets its 120 s again";
}

TEST_F(GameSceneTest, TheWaitingTimeCountsFromTheLastShow) {
    GameScene* scene = enter();
    // Two periods of 70 s make 140 s, which is past the limit of 120 s. If the time were carried
    // over from one show to the next, the layer would vanish during the second period and the
    // transactions would be reset.
    for (int period = 0; period < 2; ++period) {
        SCOPED_TRACE(period);
        scene->showWaitingLayer();
        for (int second = 0; second < 70; ++second) {
            scene->updateWaitingLayer(1);
        }
        EXPECT_TRUE(scene->isWaitingLayerShowing());
        EXPECT_EQ(scene->getWaitingLayerVisibleTime(), 70);
        scene->hideWaitingLayer();
        scene->updateWaitingLayer(1);
        EXPECT_EQ(scene->getWaitingLayerVisibleTime(), 70) << "hidden time does not count";
    }
    EXPECT_FALSE(journalHas("KQViewManager::ResetTransactionCount"));
}

TEST_F(GameSceneTest, TheRuntimesFrameCountsTheWaitingLayersTime) {
    GameScene* scene = enter();
    scene->showWaitingLayer();
    // 60 frames of 1/60 s make one second. The sum of rounded floats need not be exactly 1, hence
    // the tolerance.
    frames(60);
    EXPECT_NEAR(scene->getWaitingLayerVisibleTime(), 1.0f, 1e-3);
}

TEST_F(GameSceneTest, OnlyTheLatestGameSceneHearsTheHolidaySale) {
    parts->crystalStoreLogic->inHolidayEvent = true;
    GameScene* first = enter();
    // The reference keeps the first scene alive after it is replaced. The single slot counted
    // below then shows that the scene stopped listening when it was left, and not just because it
    // was destroyed.
    const engine::Rc<GameScene> keepFirst(first);
    GameScene* second = enter(2);
    parts->journal->clear();
    parts->crystalStoreLogic->m_kHolidayReadySignal();
    EXPECT_EQ(parts->crystalStoreLogic->m_kHolidayReadySignal.num_slots(), 1u);
    ASSERT_NE(second->getTopDialog(), nullptr);
    EXPECT_EQ(second->getTopDialog()->GetFileName(), "MerryChristmas.ccbi");
    EXPECT_EQ(std::count_if(parts->journal->begin(), parts->journal->end(),
                            [](const std::string& line) {
                                // rfind with position 0 can match only at the start of the line,
                                // so this is a prefix test and the rest of the message may vary. A
                                // count of 1 means that one scene alone reacted.
                                return line.rfind("KQSocialManager::AutoPostMessage get event",
                                                  0) == 0;
                            }),
              1);
}

TEST_F(GameSceneTest, AClosedHolidaySaleShowsNothingAndAGoneSceneHearsNothing) {
    GameScene* scene = enter();
    parts->crystalStoreLogic->m_kHolidayReadySignal();
    EXPECT_EQ(scene->getTopDialog(), nullptr);
    leave();
    frames(1);
    EXPECT_EQ(parts->crystalStoreLogic->m_kHolidayReadySignal.num_slots(), 0u);
    parts->crystalStoreLogic->inHolidayEvent = true;
    // The sale is open now, so a scene still connected would try to show its notice. There is
    // nothing to compare afterwards: the signal just has to run with no slot left.
    parts->crystalStoreLogic->m_kHolidayReadySignal();
}

TEST_F(GameSceneTest, AViewFileOfAnotherClassIsFatal) {
    // The heads-up display's class name read as a plain dialog.
    EXPECT_FATAL(
        {
            engine::LoaderRegistry::shared().add(
                "KQWorldMapUILayer",
                engine::autoreleased(new view_testing::DialogLoader<KQCCBDialog>()));
            enter();
        },
        "the scene file gives no view of its class");
}

}  // namespace
