// Frames of the headless engine: a scene of 2,000 colour nodes in 20 groups, every node
// moving, turning and fading back and forth, each frame ticked, visited and recorded; and the
// same scene of sprites and labels, whose draws also go through GL.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/EngineReset.h"
#include "engine/FileUtils.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/SystemFontLabel.h"

namespace {

// Twenty groups of 100 make the 2,000 nodes that both benchmark names state, so the names change
// with these counts.
constexpr int kGroups = 20;
constexpr int kNodesPerGroup = 100;
constexpr float kFrame = 1.0f / 60.0f;

// Both legs run their three actions together for half a second, and the second undoes the first,
// so a node never drifts away: seed 9 gives 20 + 9 % 7 = 22 to the right, then 22 back. One round
// lasts a second, or 60 frames of kFrame, and a million rounds outlast the timed loop.
engine::Action* backAndForth(int seed) {
    engine::Action* there = engine::Spawn::create(
        {engine::MoveBy::create(0.5f, {20.0f + seed % 7, 10}), engine::RotateBy::create(0.5f, 30),
         engine::FadeTo::create(0.5f, 100)});
    engine::Action* back = engine::Spawn::create(
        {engine::MoveBy::create(0.5f, {-20.0f - seed % 7, -10}),
         engine::RotateBy::create(0.5f, -30), engine::FadeTo::create(0.5f, 255)});
    return engine::Repeat::create(engine::Sequence::create({there, back}), 1000000);
}

using MakeNode = engine::Node* (*)(int index);

// The index is unused; the parameter is there to fit MakeNode.
engine::Node* colourNode(int) {
    engine::ColorNode* node = engine::ColorNode::create({255, 128, 0}, 255, 8, 8);
    node->setAnchor({0.5f, 0.5f});
    return node;
}

// Every other node a sprite, the rest labels.
engine::Node* spriteOrLabel(int index) {
    if (index % 2 == 0) {
        return engine::Sprite::create("tile.png");
    }
    // Only odd indexes get here, so the 1,000 labels share 50 texts, x1 to x99, each used 20
    // times.
    return engine::SystemFontLabel::create("x" + std::to_string(index % 100), "", 8);
}

// Replaces the director's surface and starts the scene, then runs one frame so that the first
// frame's work stays out of the timing.
void buildScene(engine::Director& director, MakeNode make) {
    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(640, 960);
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    director.setSurface(std::move(surface));
    engine::Scene* scene = engine::Scene::create();
    for (int g = 0; g < kGroups; ++g) {
        engine::ColorNode* group = engine::ColorNode::create({40, 40, 40}, 255, 320, 24);
        // Groups 24 high at steps of 24 fill the design height: 20 * 24 = 480.
        group->setPosition({0, 24.0f * g});
        for (int i = 0; i < kNodesPerGroup; ++i) {
            engine::Node* node = make(g * kNodesPerGroup + i);
            // Steps of 3.2 spread 100 nodes over the group's width of 320, the last at 316.8.
            node->setPosition({3.2f * i, 12});
            node->runAction(backAndForth(g * kNodesPerGroup + i));
            group->addChild(node, i % 3);
        }
        scene->addChild(group);
    }
    director.runFirstScene(scene);
    director.mainLoop(kFrame);
}

// Expects a scene already running on the director. The engine is reset after the loop, so the
// caller must not go on using that scene.
void runFrames(benchmark::State& state, engine::Director& director) {
    for (auto _ : state) {
        director.mainLoop(kFrame);
        benchmark::DoNotOptimize(director.drawList().size());
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::resetForTests();
}

void BM_HeadlessFrameOf2000MovingNodes(benchmark::State& state) {
    // The purge comes before the director is fetched and the scene built, so that neither starts
    // from an earlier benchmark's shared state.
    engine::purgeSharedForTests();
    engine::Director& director = engine::Director::shared();
    buildScene(director, colourNode);
    runFrames(state, director);
}
BENCHMARK(BM_HeadlessFrameOf2000MovingNodes)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameOf2000MovingSpritesAndLabels(benchmark::State& state) {
    // The image is mounted after the purge and before buildScene, where the sprites ask for it by
    // name. Its length is passed explicitly because the bytes include zeros, at which a plain C
    // string would end.
    engine::purgeSharedForTests();
    // A 16 x 16 PNG's signature and header: all a headless texture load reads.
    engine::FileUtils::shared().mountMemory(
        {{"tile.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10"
                                  "\x08\x06\0\0\0\0\0\0\0",
                                  33)}});
    engine::Director& director = engine::Director::shared();
    buildScene(director, spriteOrLabel);
    runFrames(state, director);
}
BENCHMARK(BM_HeadlessFrameOf2000MovingSpritesAndLabels)->Unit(benchmark::kMillisecond);

}  // namespace
