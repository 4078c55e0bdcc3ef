#pragma once
// The game scene (world map and levels). Until its views land it is the bare scene: built by
// the view manager once the loading scene has loaded the scene's pictures, it opens the
// clouds when its enter transition has finished and lets the runtime start the game. It has
// no waiting layer yet (isWaitingLayerShowing answers false).

#include "Classes/View/Framework/GameLoadingBaseScene.h"

namespace engine {
class Scene;
}

class GameScene : public GameLoadingBaseScene {
public:
    // The ids that mean no scene and no level.
    static constexpr int getInvalidSceneId() { return 0; }
    static constexpr int getInvalidLevelId() { return 0; }

    // An engine scene holding a new game scene; null (logged) on failure.
    static engine::Scene* scene(LoadingSceneType type, int sceneId);
    static GameScene* create(LoadingSceneType type, int sceneId);
    std::string className() const override { return "GameScene"; }

    bool isGameScene() override { return true; }
    bool isWaitingLayerShowing() override { return false; }
    void showWaitingLayer() override {}
    void hideWaitingLayer() override {}
    void updateWaitingLayer(float) override {}
    // The base handling, the clouds open, the runtime starts the game.
    void onEnterFinished() override;

protected:
    GameScene() = default;
    GameScene(LoadingSceneType type, int sceneId) : m_eLoadingType(type), m_iSceneId(sceneId) {}

private:
    LoadingSceneType m_eLoadingType = LOADING_GUEST_LOGIN;
    int m_iSceneId = getInvalidSceneId();
};
