// Frames of the headless engine: a scene of 2,000 colour nodes in 20 groups, every node
// moving, turning and fading back and forth, each frame ticked, visited and recorded.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/EngineReset.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"

namespace {

constexpr int kGroups = 20;
constexpr int kNodesPerGroup = 100;
constexpr float kFrame = 1.0f / 60.0f;

engine::Action* backAndForth(int seed) {
    engine::Action* there = engine::Spawn::create(
        {engine::MoveBy::create(0.5f, {20.0f + seed % 7, 10}), engine::RotateBy::create(0.5f, 30),
         engine::FadeTo::create(0.5f, 100)});
    engine::Action* back = engine::Spawn::create(
        {engine::MoveBy::create(0.5f, {-20.0f - seed % 7, -10}),
         engine::RotateBy::create(0.5f, -30), engine::FadeTo::create(0.5f, 255)});
    return engine::Repeat::create(engine::Sequence::create({there, back}), 1000000);
}

void buildScene(engine::Director& director) {
    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(640, 960);
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    director.setSurface(std::move(surface));
    engine::Scene* scene = engine::Scene::create();
    for (int g = 0; g < kGroups; ++g) {
        engine::ColorNode* group = engine::ColorNode::create({40, 40, 40}, 255, 320, 24);
        group->setPosition({0, 24.0f * g});
        for (int i = 0; i < kNodesPerGroup; ++i) {
            engine::ColorNode* node = engine::ColorNode::create({255, 128, 0}, 255, 8, 8);
            node->setAnchor({0.5f, 0.5f});
            node->setPosition({3.2f * i, 12});
            node->runAction(backAndForth(g * kNodesPerGroup + i));
            group->addChild(node, i % 3);
        }
        scene->addChild(group);
    }
    director.runFirstScene(scene);
    director.mainLoop(kFrame);
}

void BM_HeadlessFrameOf2000MovingNodes(benchmark::State& state) {
    engine::purgeSharedForTests();
    engine::Director& director = engine::Director::shared();
    buildScene(director);
    for (auto _ : state) {
        director.mainLoop(kFrame);
        benchmark::DoNotOptimize(director.drawList().size());
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::resetForTests();
}
BENCHMARK(BM_HeadlessFrameOf2000MovingNodes)->Unit(benchmark::kMillisecond);

}  // namespace
