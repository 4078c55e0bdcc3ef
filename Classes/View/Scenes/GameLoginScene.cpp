/*
 * Runs the login scene from construction to the pushed login dialog. The static functions build
 * the layer and put it in an engine scene; init turns on the frame update once the base has
 * initialised, and the dialog waits for the end of the enter transition.
 */
#include "GameLoginScene.h"

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Scenes/KQSceneOf.h"
#include "libQorSDK/core/internal/QorLog.h"

engine::Scene* GameLoginScene::scene() {
    return KQSceneOf(create(), "GameLoginScene::scene: can not create a scene",
                     "GameLoginScene::scene: can not create the game login");
}

GameLoginScene* GameLoginScene::create() {
    auto* layer = new GameLoginScene();
    // On failure the release gives back the reference taken by new, and KQSceneOf then logs the
    // null layer.
    return layer->doAfterCreate() ? layer : (layer->release(), nullptr);
}

GameLoginScene::GameLoginScene() {
    QorLog("scene_log: the game login scene is constructing.");
    setKeypadEnabled(true);
}

GameLoginScene::~GameLoginScene() {
    QorLog("scene_log: the game login scene is destructing.");
}

bool GameLoginScene::init() {
    if (!GameLoadingBaseScene::init()) {
        return false;
    }
    enableUpdate();
    return true;
}

void GameLoginScene::update(float dt) {
    KQAudioManager::Update(dt);
    KQCCBCache::Update(dt);
    // Before a runtime exists, audio and the node cache still get their frame time.
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        runtime->Update(dt);
    }
}

void GameLoginScene::onEnterFinished() {
    GameLoadingBaseScene::onEnterFinished();
    pushDialog(kLoginFile);
}
