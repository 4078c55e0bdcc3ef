/*
 * Follows the director through whole frames: ticking, switching scenes, drawing, stopping and
 * recovering the GL context. Scene changes are only requested by a call and happen during the next
 * frame, so the tests run a frame before they look at the result. Journaled scenes write their
 * life-cycle events into a list, which is cleared once the setup is done so that the comparison
 * covers only the step under test.
 */
#include "engine/app/Director.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/Scheduler.h"
#include "engine/actions/MoveBy.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLConstants.h"
#include "engine/gl/GLLog.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/JournaledNode.h"

namespace {

using JournalScene = testing_support::Journaled<engine::Scene>;

// The journal outlives the tear-down, where the last scene goes.
class DirectorTest : public testing_support::DirectorFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, AFrameTicksThenSwitchesOldSceneFirstThenDraws) {
    director().runFirstScene(JournalScene::create("first", &journal));
    EXPECT_EQ(director().runningScene(), nullptr);
    frames(1);
    // The cast holds because the running scene is the JournalScene handed over above.
    JournalScene* first = static_cast<JournalScene*>(director().runningScene());
    first->enableUpdate();
    first->schedule("tick", [&](float) { journal.push_back("tick"); });
    first->addChild(engine::ColorNode::create({}, 255, 1, 1));
    journal.clear();
    // The first scene still gets its tick in the coming frame, because the switch follows the
    // ticking. It is then destroyed before the second one enters, so the two are never on stage
    // together.
    director().replaceScene(JournalScene::create("second", &journal));
    frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"tick", "first exiting", "first exit", "first cleanup",
                                        "first destroyed", "second enter", "second entered"}));
    EXPECT_EQ(director().drawList().size(), 0u);  // the new scene, empty, was drawn
}

TEST_F(DirectorTest, RunningSceneIsDrawnEachFrameIntoAFreshList) {
    engine::Scene* scene = runScene();
    scene->addChild(engine::ColorNode::create({}, 255, 1, 1));
    frames(1);
    EXPECT_EQ(director().drawList().size(), 1u);
    frames(1);
    EXPECT_EQ(director().drawList().size(), 1u);
}

TEST_F(DirectorTest, EachFrameStartsTheGLLogAfreshAndAStoppedOneLeavesIt) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    // Draws from a scheduled callback to put one recognisable call into each frame's log.
    node->schedule("draw", [](float) { engine::gl::drawArrays(engine::gl::kTriangles, 0, 3); });
    scene->addChild(node);
    engine::gl::drawArrays(engine::gl::kPoints, 0, 1);  // before the frame
    frames(1);
    // A single entry proves two things: the earlier point draw was dropped when the frame began,
    // and a second frame does not add to the first.
    const std::vector<engine::GLCall> expected{{"drawArrays", {engine::gl::kTriangles, 0, 3}}};
    EXPECT_EQ(engine::GLLog::shared().calls(), expected);
    frames(1);
    EXPECT_EQ(engine::GLLog::shared().calls(), expected);
    director().stopFrames();
    frames(1);
    // A stopped frame neither ticks nor clears, so the calls of the last real frame remain.
    EXPECT_EQ(engine::GLLog::shared().calls(), expected);
}

TEST_F(DirectorTest, StoppedFramesOnlyDrainThePool) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(1, {60, 0}));
    director().stopFrames();
    // Nobody keeps this node, so only the pool holds it. It is counted in alive below and is the
    // one object missing after the drain.
    engine::Node::create();
    const std::size_t alive = engine::liveObjectCount();
    frames(5);
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(engine::liveObjectCount(), alive - 1);
    director().startFrames();
    frames(5);
    // The move covers 60 units in a second, one for each frame. Five units after five frames show
    // that the stopped time is not caught up.
    EXPECT_FLOAT_EQ(node->position().x, 5);
}

TEST_F(DirectorTest, EndTakesTheSceneOffAndStopsFrames) {
    director().runFirstScene(JournalScene::create("only", &journal));
    frames(1);
    journal.clear();
    director().end();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"only exiting", "only exit", "only cleanup",
                                                 "only destroyed"}));
    EXPECT_EQ(director().runningScene(), nullptr);
    // Once ended, the director counts as stopped, so later frames do not tick or draw until they
    // are started again.
    EXPECT_TRUE(director().areFramesStopped());
}

TEST_F(DirectorTest, SceneSwitchMisuseAborts) {
    EXPECT_DEATH(director().replaceScene(engine::Scene::create()),
                 "engine: replaceScene before runFirstScene");
    // Called outside a death test, so it takes effect in this process and makes the next call the
    // second one.
    director().runFirstScene(engine::Scene::create());
    EXPECT_DEATH(director().runFirstScene(engine::Scene::create()),
                 "engine: a second runFirstScene");
}

TEST_F(DirectorTest, SizesComeFromTheSurface) {
    EXPECT_EQ(director().windowSize(), (engine::Size{320, 480}));
    EXPECT_EQ(director().visibleSize(), (engine::Size{320, 480}));
    EXPECT_EQ(director().visibleOrigin(), (engine::Point{0, 0}));
    // A scene takes its size from the director when it is created, so the surface has to be set
    // before.
    EXPECT_EQ(engine::Scene::create()->contentSize(), (engine::Size{320, 480}));
    director().setSurface(nullptr);
    EXPECT_EQ(director().surface(), nullptr);
    // Without a surface the size falls back to zero, and asking for it is still allowed.
    EXPECT_EQ(director().windowSize(), (engine::Size{0, 0}));
}

TEST_F(DirectorTest, ContextRecoveryRunsTheHookThenResetsTheGLState) {
    testing_support::EngineLogCapture capture;
    std::vector<std::string> order;
    director().setContextLossHook([&] { order.push_back("hook"); });
    director().recoverGLContext();
    const auto lines = capture.lines();
    // Stops the test here when lines are missing, as the indexing below would otherwise run past
    // the end. Exactly two lines also mean that a hook takes the place of the default reloading.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Director: GL context recovered");
    EXPECT_EQ(lines[1].text, "Director: GL state reset");
    EXPECT_EQ(order, (std::vector<std::string>{"hook"}));
}

// Without a hook of its own the director makes the GL state, the programs and the textures
// again.
TEST_F(DirectorTest, AByDefaultRecoveredContextForgetsTheStateAndReloads) {
    testing_support::EngineLogCapture capture;
    director().recoverGLContext();

    std::vector<std::string> texts;
    for (const auto& line : capture.lines()) {
        texts.push_back(line.text);
    }
    // Searched for anywhere, since other reload messages may surround it; only the state reset has
    // a fixed place, at the end. The count is 0 because the test loads no texture.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "textures: 0 reloaded"), texts.end());
    EXPECT_EQ(texts.back(), "Director: GL state reset");
}

}  // namespace
