/*
 * Sets up the shared director for each test and moves it between scenes. SetUp() puts in the
 * surface and runs an empty scene for one frame before the dialog classes are registered and the
 * guest is bound. From then on enter() and leave() only replace the running scene.
 */
#include "GameSceneStage.h"

#include <algorithm>
#include <memory>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"

namespace view_testing {

void GameSceneStage::SetUp() {
    GameRuntimeFixture::SetUp();
    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(640, 960);
    // Both sides scale by 2 (640 / 320 and 960 / 480), so the design area fills the surface
    // without borders.
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    engine::Director::shared().setSurface(std::move(surface));
    engine::Director::shared().runFirstScene(engine::Scene::create());
    frames(1);
    KQCCBDialog::Initialize();
    parts->viewManager->animation = animation;
    runtime = KQGameRuntimeImpl::GetInstance();
    runtime->InitWhenUserLogin("");
}

GameScene* GameSceneStage::enter(int sceneId, LoadingSceneType type) {
    engine::Scene* scene = GameScene::scene(type, sceneId);
    if (!scene) {
        ADD_FAILURE() << "no game scene";
        return nullptr;
    }
    engine::Director::shared().replaceScene(scene);
    // The frame lets the director carry out the replacement, so the caller gets a scene that has
    // already been entered.
    frames(1);
    return dynamic_cast<GameScene*>(scene->children().front());
}

void GameSceneStage::leave() {
    engine::Director::shared().replaceScene(engine::Scene::create());
    frames(1);
}

void GameSceneStage::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Director::shared().mainLoop(kFrame);
    }
}

void GameSceneStage::seenATutorial() {
    runtime->GetUserData()->SetIntroTriggered(1);
}

bool GameSceneStage::journalHas(const std::string& line) const {
    return std::find(parts->journal->begin(), parts->journal->end(), line) != parts->journal->end();
}

}  // namespace view_testing
