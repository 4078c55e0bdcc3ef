/*
 * Checks how actions are started, stopped, released and held back while a node is off stage. The
 * fixture supplies a scene and frames(), which advances the director and drains the release pool,
 * while m_frame tells which frame is running. Objects from create() start out owned by the pool,
 * so several tests count references or drop their own to see who still holds an object. The
 * watched classes report destruction through pointers into the test body.
 */
#include "engine/actions/ActionRunner.h"

#include <gtest/gtest.h>

#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"

namespace {

// A delay that says when it is destroyed.
class WatchedDelay : public engine::Delay {
public:
    WatchedDelay(float duration, int* destroyedIn, const int* frame)
        : Delay(duration), m_destroyedIn(destroyedIn), m_frame(frame) {}
    // Copies the frame number at the moment of destruction, so both pointed-to integers must
    // outlive the delay.
    ~WatchedDelay() override { *m_destroyedIn = *m_frame; }

private:
    int* m_destroyedIn;
    const int* m_frame;
};

class WatchedNode : public engine::Node {
public:
    explicit WatchedNode(bool* destroyed) : m_destroyed(destroyed) {}
    ~WatchedNode() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

class ActionRunnerTest : public testing_support::DirectorFixture {};

TEST_F(ActionRunnerTest, StopActionsByTagStopsEveryActionWithTheTag) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    engine::Action* actions[] = {engine::MoveBy::create(1, {1, 0}), engine::Delay::create(1),
                                 engine::MoveBy::create(1, {0, 1})};
    actions[0]->setTag(7);
    actions[1]->setTag(8);
    actions[2]->setTag(7);
    for (engine::Action* action : actions) {
        node->runAction(action);
    }
    // Two actions carry tag 7; the lookup gives the one that was run first.
    EXPECT_EQ(node->actionByTag(7), actions[0]);
    node->stopActionsByTag(7);
    EXPECT_EQ(node->runningActionCount(), 1u);
    EXPECT_EQ(node->actionByTag(7), nullptr);
    EXPECT_EQ(node->actionByTag(8), actions[1]);
    // Half a second would have moved the node visibly if either one-second move were still
    // running.
    frames(30);
    EXPECT_EQ(node->position(), (engine::Point{0, 0}));
}

TEST_F(ActionRunnerTest, AnActionIsReleasedInTheTickItEndsAndLeavesTheNodesCountAlone) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    // Counting restarts here so that destroyedIn equals the number of ticks the delay has had.
    m_frame = 0;
    int destroyedIn = 0;
    auto* delay = engine::autoreleased(new WatchedDelay(0.5f, &destroyedIn, &m_frame));
    node->runAction(delay);
    EXPECT_EQ(delay->retainCount(), 2u);  // the pool's and the runner's
    EXPECT_EQ(node->retainCount(), 2u);   // the pool's and the parent's; the runner holds none
    // The frame drains the pool, which leaves the runner as the delay's only holder and the scene
    // as the node's.
    frames(1);
    EXPECT_EQ(delay->retainCount(), 1u);
    EXPECT_EQ(node->retainCount(), 1u);
    frames(40);
    // 0.5 s at 60 frames a second is 30 ticks. Later frames follow, so a release delayed by one
    // tick would show as 31.
    EXPECT_EQ(destroyedIn, 30);
}

TEST_F(ActionRunnerTest, AStoppedActionIsReleasedAtOnceOutsideAPass) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    int destroyedIn = 0;
    m_frame = 5;
    auto* delay = new WatchedDelay(1, &destroyedIn, &m_frame);
    node->runAction(delay);
    // Gives up the reference from new, so the runner's is the last one and stopAction must destroy
    // the delay before it returns.
    delay->release();
    node->stopAction(delay);
    EXPECT_EQ(destroyedIn, 5);
}

TEST_F(ActionRunnerTest, ASequenceThatRemovesItsTargetStopsThere) {
    engine::Scene* scene = runScene();
    bool destroyed = false;
    bool calledAfter = false;
    auto* node = new WatchedNode(&destroyed);
    scene->addChild(node);
    node->release();  // the parent is its only holder
    node->runAction(
        engine::Sequence::create({engine::Delay::create(0.1f), engine::RemoveFromParent::create(),
                                  engine::Call::create([&] { calledAfter = true; })}));
    // The delay takes about 6 frames, so 10 are enough to reach the removal, which frees the node
    // while its own sequence is stepping.
    frames(10);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(calledAfter);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(ActionRunnerTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    engine::Scene* scene = runScene();
    // Held here because a node without a parent would go when the pool drains in the first frame.
    engine::Rc<engine::Node> node(engine::Node::create());
    node->runAction(engine::MoveBy::create(0.5f, {10, 0}));
    frames(60);
    EXPECT_EQ(node->position().x, 0);
    scene->addChild(node.get());
    frames(30);
    // The 30 frames on stage cover the whole 0.5 s, so the move began on entering and the 60
    // frames of waiting did not count.
    EXPECT_EQ(node->position().x, 10);
}

TEST_F(ActionRunnerTest, RunningAStartedActionAborts) {
    engine::Scene* scene = runScene();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    engine::Action* move = node->runAction(engine::MoveBy::create(1, {1, 0}));
    EXPECT_DEATH(node->runAction(move), "engine: runAction of an action that is already running");
}

}  // namespace
