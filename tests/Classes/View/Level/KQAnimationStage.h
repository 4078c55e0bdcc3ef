#pragma once
// A stage for the presentation on the views over real levels (LevelRuntimeFixture): a 640 x
// 960 pixel surface showing a 320 x 480 design area, a running scene, the demo asset tree with
// the game's node classes and the board's sprite frames; the node cache, particle templates
// and shaders are let go at the end; the board view the test shows is cleared and taken off.
//
//   showBoard(animation);   // a board view on the stage, the presentation's and the runtime's
//   frames(30);             // the presentation's and the actions' frames

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Level/KQAnimationViews.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/textures/FrameCache.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace testing_support {

class KQAnimationStage : public LevelRuntimeFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        LevelRuntimeFixture::SetUp();
        auto surface = std::make_unique<engine::Surface>();
        surface->setFrameSize(640, 960);
        surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
        engine::Director::shared().setSurface(std::move(surface));
        stage = engine::Scene::create();
        engine::Director::shared().runFirstScene(stage);
        ASSERT_TRUE(engine::FileUtils::shared().setAssetRoot(KQ_DEMO_ASSET_ROOT));
        RegisterNodeClassLoaders(engine::LoaderRegistry::shared());
        ASSERT_TRUE(engine::FrameCache::shared().addFrames("cellmap.plist", "cellmap.png"));
    }
    // After the test's own views have left the stage.
    void TearDown() override {
        if (map) {
            map->ClearMap();
            map->removeFromParent();
        }
        engine::Director::shared().mainLoop(kFrame);
        KQCCBCache::Finalize();
        KQParticleMan::Clear();
        KQCustomShaderManager::Finalize();
        LevelRuntimeFixture::TearDown();
    }

    // A board view under the parent (the stage when none), handed to the presentation, which
    // becomes the runtime's.
    void showBoard(const std::shared_ptr<KQAnimationViews>& animation,
                   engine::Node* parent = nullptr) {
        map = KQMapLayer::create();
        (parent ? parent : stage)->addChild(map);
        animation->m_pMapLayer = map;
        runtime.animation = animation;
    }
    // Frames of the presentation and the actions it runs (nothing is drawn).
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            presentation()->Update(kFrame);
            engine::Scheduler::shared().tick(kFrame);
        }
    }
    // The actions only: the presentation's own countdown stays as the playback left it.
    void actionFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Scheduler::shared().tick(kFrame);
        }
    }
    // Every cell view of the board view holds the view of exactly the model's object on its
    // cell; the first one that does not fails, told by the note.
    void expectViewsMatchTheModel(const KQMapLayer& board, const std::string& note) {
        const std::shared_ptr<KQCellMap> cells = level->GetCellMap();
        for (int32_t n = 0; n < 64; ++n) {
            const std::shared_ptr<KQCell> cell = cells->GetCell(n % 8, n / 8);
            const std::shared_ptr<KQObject> object = cell ? cell->GetCellObject() : nullptr;
            const std::shared_ptr<KQObjectView> view = board.GetObjectView(n);
            ASSERT_EQ(view ? view->GetObject() : nullptr, object) << note << ", cell " << n;
        }
    }
    // The presentation the frames play: the runtime's.
    virtual KQAnimation* presentation() { return runtime.animation.get(); }

    engine::Scene* stage = nullptr;
    // The board view of showBoard.
    KQMapLayer* map = nullptr;
};

}  // namespace testing_support
