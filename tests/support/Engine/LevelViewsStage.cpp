/*
 * Builds a playable level on a live stage: SetUp makes the director's surface and scene, then the
 * level scene, the views and the map, which startLevel drives until the level takes input. The
 * presentation and the engine each have their own step, so frames() advances both by the same
 * kFrame. TearDown takes the map out before the level scene, and the base fixture goes last.
 */
#include "support/Engine/LevelViewsStage.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/app/Director.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/textures/FrameCache.h"

namespace testing_support {

LevelScene* LevelScene::create() {
    auto* scene = new LevelScene;
    if (!scene->doAfterCreate()) {
        scene->release();
        return nullptr;
    }
    return scene;
}

void LevelViewsStage::SetUp() {
    LevelRuntimeFixture::SetUp();
    // From the test's own data package, before the engine turns to the demo tree.
    if (!itemRows.empty()) {
        useItemTable(itemRows);
    }
    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(640, 960);
    // Both axes give the ratio 2 (640 / 320 and 960 / 480), so the design area fills the surface
    // without bars.
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    engine::Director::shared().setSurface(std::move(surface));
    m_pStage = engine::Scene::create();
    engine::Director::shared().runFirstScene(m_pStage);
    // A frame of no time lets the director enter the stage before anything is added to it.
    engine::Director::shared().mainLoop(0);
    ASSERT_TRUE(engine::FileUtils::shared().setAssetRoot(KQ_DEMO_ASSET_ROOT));
    RegisterNodeClassLoaders(engine::LoaderRegistry::shared());
    ASSERT_TRUE(engine::FrameCache::shared().addFrames("cellmap.plist", "cellmap.png"));
    m_pLevelScene = engine::Rc<LevelScene>(LevelScene::create());
    m_pStage->addChild(m_pLevelScene.get());
    runtime.currentScene = m_pLevelScene.get();
    runtime.introManager = intro;
    runtime.animation = animation;
    viewManager->animation = animation;
    KQViewManager::SetInstance(viewManager);
    animation->Initialize(std::make_shared<KQGameConfig>());
    map = KQMapLayer::create();
    m_pStage->addChild(map);
    animation->m_pMapLayer = map;
}

void LevelViewsStage::TearDown() {
    animation->OnSwitchLogout();
    map->ClearMap();
    map->removeFromParent();
    runtime.currentScene = nullptr;
    m_pLevelScene->removeFromParent();
    m_pLevelScene.reset();
    // Runs with the level scene let go but the view manager still set, so that code reached in
    // this last frame can still ask for it.
    engine::Director::shared().mainLoop(kFrame);
    KQViewManager::SetInstance(nullptr);
    LevelRuntimeFixture::TearDown();
}

void LevelViewsStage::startLevel(const KQLevelData& data) {
    initialise(data);
    // A fatal failure here leaves only startLevel; the calling test goes on unless it checks for
    // one.
    ASSERT_TRUE(level->StartGame(nullptr));
    ASSERT_TRUE(animation->StartLevel(level));
    animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
    // The bound is 50 s of game time (3000 / 60), so a level that never settles fails instead of
    // hanging.
    for (int frame = 0; frame < 3000; ++frame) {
        frames(1);
        if (animation->getState() == KQ_ANIM_STATE_WAIT_INPUT) {
            return;
        }
    }
    FAIL() << "the level does not wait for input; state " << animation->getState();
}

void LevelViewsStage::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The presentation steps first, so what it starts on the nodes is there for the engine's
        // step of the same frame.
        animation->Update(kFrame);
        engine::Director::shared().mainLoop(kFrame);
    }
}

}  // namespace testing_support
