#include "Classes/View/Level/KQAnimationViews.h"

#include <gtest/gtest.h>

#include <memory>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/textures/FrameCache.h"
#include "support/Fatal.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace testing_support {
namespace {

constexpr float kFrame = 1.0f / 60;

// A level shown on a board view on the stage, played by the presentation on the views.
class KQAnimationViewsTest : public LevelRuntimeFixture {
protected:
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
        map = KQMapLayer::create();
        stage->addChild(map);
        animation->m_pMapLayer = map;
        runtime.animation = animation;
    }
    void TearDown() override {
        map->ClearMap();
        map->removeFromParent();
        engine::Director::shared().mainLoop(kFrame);
        KQCCBCache::Finalize();
        KQParticleMan::Clear();
        KQCustomShaderManager::Finalize();
        LevelRuntimeFixture::TearDown();
    }

    // Frames of the presentation and the actions it runs (nothing is drawn).
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            animation->Update(kFrame);
            engine::Scheduler::shared().tick(kFrame);
        }
    }
    void startLevel(const KQLevelData& data) {
        initialise(data);
        ASSERT_TRUE(level->StartGame(nullptr));
        ASSERT_TRUE(animation->StartLevel(level));
        animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
        untilWaiting();
    }
    void untilWaiting() {
        for (int frame = 0; frame < 3000; ++frame) {
            frames(1);
            if (animation->getState() == KQ_ANIM_STATE_WAIT_INPUT) {
                return;
            }
        }
        FAIL() << "the move does not end; state " << animation->getState();
    }
    // Every cell view holds the view of exactly the model's object on its cell.
    void expectViewsMatchTheModel(int move) {
        const std::shared_ptr<KQCellMap> cells = level->GetCellMap();
        for (int32_t n = 0; n < 64; ++n) {
            const std::shared_ptr<KQCell> cell = cells->GetCell(n % 8, n / 8);
            const std::shared_ptr<KQObject> object = cell ? cell->GetCellObject() : nullptr;
            const std::shared_ptr<KQObjectView> view = map->GetObjectView(n);
            ASSERT_EQ(view ? view->GetObject() : nullptr, object)
                << "move " << move << ", cell " << n;
        }
    }

    engine::Scene* stage = nullptr;
    KQMapLayer* map = nullptr;
    std::shared_ptr<KQAnimationViews> animation = std::make_shared<KQAnimationViews>();
};

TEST_F(KQAnimationViewsTest, SwapAnswersPlayOnTheViews) {
    startLevel(PlainLevel(4, {1, 2, 1, 2, 3, 4, 3, 4, 1, 2, 1, 2, 3, 4, 3, 4}));
    const std::shared_ptr<KQObjectView> first = map->GetObjectView(0);
    const std::shared_ptr<KQObjectView> second = map->GetObjectView(1);
    // Not a pair, and a cell without a view: nothing happens.
    EXPECT_EQ(animation->SwitchObject(0, 2), 1);
    EXPECT_EQ(animation->SwitchObject(0, 63), 1);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);
    // Rejected: "switch_fail" (0.4 s) there and back, the views stay, then waiting again.
    EXPECT_EQ(animation->SwitchObject(0, 1), 2);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.4f);
    EXPECT_EQ(map->GetObjectView(0), first);
    EXPECT_EQ(map->GetObjectView(1), second);
    frames(23);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_SWITCH);
    frames(2);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);

    // Accepted: "switch_succ" (0.2 s) and the two cell views exchange their views.
    const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
    ASSERT_NE(move.m_pObject, nullptr);
    const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
    const int32_t a = from.x + 8 * from.y;
    const int32_t b = move.m_kDestIndex.x + 8 * move.m_kDestIndex.y;
    const std::shared_ptr<KQObjectView> viewA = map->GetObjectView(a);
    const std::shared_ptr<KQObjectView> viewB = map->GetObjectView(b);
    EXPECT_EQ(animation->SwitchObject(a, b), 0);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.2f);
    EXPECT_EQ(map->GetObjectView(a), viewB);
    EXPECT_EQ(map->GetObjectView(b), viewA);
    untilWaiting();
    expectViewsMatchTheModel(1);
}

// Seeded moves on a full board: after each settled move every cell view holds exactly the
// model's object.
TEST_F(KQAnimationViewsTest, AfterEveryMoveTheCellViewsHoldTheModelsObjects) {
    KQLevelData data = PlainLevel(8);
    data.m_iInitMoveCount = 400;
    data.SyncTargetToLevelData(1, 100000, false);  // no hero mode before the last move
    startLevel(data);
    expectViewsMatchTheModel(0);
    int moves = 0;
    while (moves < 80 && !level->IsGameEnded()) {
        const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
        if (!move.m_pObject) {
            break;
        }
        const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
        ASSERT_EQ(animation->SwitchObject(from.x + 8 * from.y,
                                          move.m_kDestIndex.x + 8 * move.m_kDestIndex.y),
                  0);
        untilWaiting();
        ++moves;
        expectViewsMatchTheModel(moves);
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GE(moves, 60);
}

TEST_F(KQAnimationViewsTest, PhasesWithoutTheirStepOrViewsAreFatal) {
    startLevel(PlainLevel(4));
    animation->m_pCurStep.reset();
    EXPECT_FATAL(animation->ShowImpact(), "Empty step");
    animation->m_pCurStep = KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_STABLIZE);
    EXPECT_FATAL(animation->Shuffle(), "Step should be shuffle step...");
}

}  // namespace
}  // namespace testing_support
