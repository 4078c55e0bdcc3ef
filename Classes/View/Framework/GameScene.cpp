/*
 * Builds the game layer, wraps it in an engine scene and, once the enter transition has finished,
 * opens the clouds and starts the runtime's game.
 */
#include "GameScene.h"

#include "Classes/MatchKernel/Runtime/KQGameRuntimeImpl.h"
#include "Classes/View/Framework/KQRunningRuntime.h"
#include "Classes/View/Framework/KQSceneOf.h"
#include "libQorSDK/core/internal/QorLog.h"

engine::Scene* GameScene::scene(LoadingSceneType type, int sceneId) {
    return KQSceneOf(create(type, sceneId), "GameScene::scene: can not create a scene",
                     "GameScene::scene: can not create the game scene");
}

GameScene* GameScene::create(LoadingSceneType type, int sceneId) {
    QorLog("scene_log: the game scene is constructing.");
    auto* layer = new GameScene(type, sceneId);
    // A layer that fails its setup is released here, so the caller gets null and has nothing to
    // free.
    return layer->doAfterCreate() ? layer : (layer->release(), nullptr);
}

void GameScene::onEnterFinished() {
    GameLoadingBaseScene::onEnterFinished();
    cloudOpen();
    // Without a running runtime the clouds still open, but no game starts.
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime = KQRunningRuntime()) {
        runtime->StartGame();
    }
}
