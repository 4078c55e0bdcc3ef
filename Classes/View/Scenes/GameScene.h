#pragma once
// The scene in which the player spends the game: the world map of one world scene with its
// heads-up display and, on the same scene, the board view, item bar and goal display of a
// level. Built once the loading scene has loaded the scene's pictures, it makes every
// long-lived view once, hands the level's views, the sync indicator and the scene-switch hint
// to the level presentation, registers the world map with the runtime and owns the waiting
// layer; when its entry has finished it opens the clouds and the runtime starts the game. On
// leaving, the runtime and the presentation forget every view of it. Render thread only.
//
//   engine::Scene* scene = GameScene::scene(LOADING_GUEST_LOGIN, 1);
//   engine::Director::shared().replaceScene(scene);
//
// Views under the root node, by z order: board view 2, item bar and goal display 3, world map
// and heads-up display 10, pop-up reward notice 10000 (when the build shows it), sync
// indicator 999999, scene-switch hint and waiting layer at their own (1000000). None is on the
// dialog stack.

#include <boost/signals2/connection.hpp>

#include "Classes/MatchKernel/Runtime/Levels/KQSceneLevelRanges.h"
#include "Classes/View/Scenes/GameLoadingBaseScene.h"
#include "Classes/View/Scenes/LoadingSceneType.h"

namespace engine {
class Scene;
}

class KQItemLayer;
class KQMapLayer;
class KQPopUpRewardLayer;
class KQSwitchSceneHintLayer;
class KQSyncUserDataLayer;
class KQTargetLayer;
class KQWaitingLayer;
class KQWorldMapLayer;
class KQWorldMapUILayer;

class GameScene : public GameLoadingBaseScene {
public:
    // The ids that mean no scene and no level.
    static constexpr int getInvalidSceneId() { return KQSceneLevelRanges::kInvalidSceneId; }
    static constexpr int getInvalidLevelId() { return KQSceneLevelRanges::kInvalidLevelId; }
    // A waiting layer shown longer than this (seconds since it was last shown) is hidden.
    static constexpr float kWaitingLayerLimit = 120;

    // An engine scene holding a new game scene layer; null, logged, when either cannot be made.
    static engine::Scene* scene(LoadingSceneType type, int sceneId);
    // Constructed and initialised (autoreleased); null when the initialisation fails.
    static GameScene* create(LoadingSceneType type, int sceneId);
    ~GameScene() override;

    std::string className() const override { return "GameScene"; }
    // The views, the runtime's world map, the presentation's views, the waiting layer, the
    // frame update and the holiday notice; false when the base or the board view fails. A
    // listed scene file that is missing or of another class is fatal.
    bool init() override;
    bool isGameScene() override { return true; }

    bool isWaitingLayerShowing() override;
    void showWaitingLayer() override;
    void hideWaitingLayer() override;
    // While the waiting layer shows: counts its time since it was last shown; past the limit
    // it is hidden, logged as an error, and the view manager's transactions are reset to none.
    void updateWaitingLayer(float seconds) override;
    // The sync state machine hears a request of the scheduler.
    void syncUserDataUpdate();

    // Audio, the node cache and the runtime, then the sync state machine.
    void update(float seconds) override;
    // The base's entry, the clouds open, the runtime starts the game.
    void onEnterFinished() override;
    // The runtime's world map and the presentation's views of this scene are forgotten, then
    // the base's leaving.
    void onExitStarting() override;

    LoadingSceneType getLoadingSceneType() const { return m_eLoadingSceneType; }
    int getSceneId() const { return m_iSceneId; }
    // The views made by init (null before; the pop-up notice and the hint may stay null).
    KQMapLayer* getMapLayer() const { return m_pMapLayer; }
    KQItemLayer* getItemLayer() const { return m_pItemLayer; }
    KQWorldMapLayer* getWorldMapLayer() const { return m_pWorldMapLayer; }
    KQWorldMapUILayer* getWorldMapUILayer() const { return m_pWorldMapUILayer; }
    KQTargetLayer* getTargetLayer() const { return m_pTargetLayer; }
    KQPopUpRewardLayer* getPopUpRewardLayer() const { return m_pPopUpRewardLayer; }
    KQSyncUserDataLayer* getSyncUserDataLayer() const { return m_pSyncUserDataLayer; }
    KQSwitchSceneHintLayer* getSwitchSceneHintLayer() const { return m_pSwitchSceneHintLayer; }
    KQWaitingLayer* getWaitingLayer() const { return m_pWaitingLayer; }
    float getWaitingLayerVisibleTime() const { return m_fWaitingLayerVisibleTime; }

protected:
    explicit GameScene(LoadingSceneType type = LOADING_GUEST_LOGIN,
                       int sceneId = getInvalidSceneId());

private:
    void givePresentationItsViews();
    void forgetPresentationViews();
    void listenToHolidaySale();

    LoadingSceneType m_eLoadingSceneType;
    int m_iSceneId;
    KQWaitingLayer* m_pWaitingLayer = nullptr;
    float m_fWaitingLayerVisibleTime = 0;

    KQMapLayer* m_pMapLayer = nullptr;
    KQItemLayer* m_pItemLayer = nullptr;
    KQWorldMapLayer* m_pWorldMapLayer = nullptr;
    KQWorldMapUILayer* m_pWorldMapUILayer = nullptr;
    KQTargetLayer* m_pTargetLayer = nullptr;
    KQPopUpRewardLayer* m_pPopUpRewardLayer = nullptr;
    KQSyncUserDataLayer* m_pSyncUserDataLayer = nullptr;
    KQSwitchSceneHintLayer* m_pSwitchSceneHintLayer = nullptr;
    // Gone with the scene: a sale opening later finds no dead scene.
    boost::signals2::scoped_connection m_kHolidayConnection;
};
