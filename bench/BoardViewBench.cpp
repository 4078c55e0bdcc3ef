// The board view on the staged demo assets: building the views of a full 8 x 8 board (cell
// views, tiles, back tiles, object views from the node cache and the traced edge), and
// headless frames of that board shown with its running edge sparkles and every object's
// idle timeline playing.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchBoards.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "engine/EngineReset.h"
#include "engine/FileUtils.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleBatch.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/textures/FrameCache.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A stage over the demo tree with a board view on its scene.
KQMapLayer* ShowBoardView() {
    engine::purgeSharedForTests();
    engine::FileUtils::shared().setAssetRoot(KQ_DEMO_ASSET_ROOT);
    RegisterNodeClassLoaders(engine::LoaderRegistry::shared());
    engine::FrameCache::shared().addFrames("cellmap.plist", "cellmap.png");
    engine::Director& director = engine::Director::shared();
    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(640, 960);
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    director.setSurface(std::move(surface));
    engine::Scene* scene = engine::Scene::create();
    KQMapLayer* map = KQMapLayer::create();
    scene->addChild(map);
    director.runFirstScene(scene);
    director.mainLoop(kFrame);
    return map;
}

// The node cache, particle templates and shader programs hold engine objects.
void ForgetSharedViews() {
    KQCCBCache::Finalize();
    KQParticleMan::Clear();
    KQCustomShaderManager::Finalize();
    engine::resetForTests();
}

void BM_CreateMapOfAFullBoard(benchmark::State& state) {
    KQMapLayer* map = ShowBoardView();
    const std::shared_ptr<KQCellMap> board = BenchBoard(BenchStripedTypes());
    for (auto _ : state) {
        map->CreateMap(board);
        map->ClearMap();
        // The object views' graphs go back to the node cache for the next build.
        engine::Director::shared().mainLoop(kFrame);
        KQCCBCache::Update(kFrame);
    }
    ForgetSharedViews();
}
BENCHMARK(BM_CreateMapOfAFullBoard)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameOfAFullBoard(benchmark::State& state) {
    KQMapLayer* map = ShowBoardView();
    map->CreateMap(BenchBoard(BenchStripedTypes()));
    map->m_pBorderRunnerBatch->setVisible(true);
    for (int cell = 0; cell < 64; ++cell) {
        map->GetObjectView(cell)->PlayAnimation(KQANIM_TYPE_IDLE, 0);
    }
    engine::Director& director = engine::Director::shared();
    for (auto _ : state) {
        director.mainLoop(kFrame);
        benchmark::DoNotOptimize(director.drawList().size());
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    map->ClearMap();
    ForgetSharedViews();
}
BENCHMARK(BM_HeadlessFrameOfAFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
