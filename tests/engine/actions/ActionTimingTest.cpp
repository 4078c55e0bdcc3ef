/*
 * Pins down the exact frame in which timed actions end, at 60 and at 30 frames a second, and then
 * steps a Repeat by hand without a runner. The parameterised tests put a node on stage, reset the
 * frame counter and advance one frame at a time until no action is left. An end time between two
 * frames belongs to the first frame that reaches it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"

namespace {

// At 1/60 s, 30 steps make 0.5 s, which ends the move but falls short of 0.501 s, so the call
// comes in step 31. At 1/30 s the same reasoning gives 15 and 16.
struct Rate {
    float dt;
    int moveEndsIn;   // a 0.5 s move
    int callComesIn;  // the worked sequence's call, at 0.501 s
};

class ActionTimingTest : public testing_support::DirectorFixture,
                         public ::testing::WithParamInterface<Rate> {
protected:
    engine::Node* onStage() {
        engine::Scene* scene = runScene();
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        // Reset after the scene is running, so that frame 1 is the first one in which a new action
        // steps.
        m_frame = 0;
        return node;
    }
    // The frame in which the node's last action ended, or 0.
    int frameActionsEnd(engine::Node& node, int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1, GetParam().dt);
            if (node.runningActionCount() == 0) {
                return m_frame;
            }
        }
        return 0;
    }
};

TEST_P(ActionTimingTest, AHalfSecondMoveEndsInItsStepExactly) {
    engine::Node* node = onStage();
    node->runAction(engine::MoveTo::create(0.5f, {100, 50}));
    EXPECT_EQ(frameActionsEnd(*node, 100), GetParam().moveEndsIn);
    EXPECT_EQ(node->position(), (engine::Point{100, 50}));
}

TEST_P(ActionTimingTest, TheWorkedSequenceCallsInTheStepReachingItsEnd) {
    engine::Node* node = onStage();
    int calledIn = 0;
    // The timed parts add up to 0.2 + 0.2 + 0.1 + 0.001 = 0.501 s; Hide and Call take no time. The
    // two scales nearly cancel, as 1.05 x 0.952381 is about 1.
    node->runAction(engine::Sequence::create({
        engine::Delay::create(0.2f),
        engine::ScaleBy::create(0.2f, 1.05f),
        engine::Delay::create(0.1f),
        engine::Hide::create(),
        engine::ScaleBy::create(0.001f, 0.952381f),
        engine::Call::create([&] { calledIn = m_frame; }),
    }));
    EXPECT_EQ(frameActionsEnd(*node, 100), GetParam().callComesIn);
    EXPECT_EQ(calledIn, GetParam().callComesIn);
    EXPECT_NEAR(node->scaleX(), 1.0f, 1e-6);
    EXPECT_NEAR(node->scaleY(), 1.0f, 1e-6);
    EXPECT_FALSE(node->isVisible());
}

TEST_P(ActionTimingTest, AnActionRunDuringAPassFirstStepsInTheNext) {
    engine::Node* node = onStage();
    int movedFrom = 0;
    // The outer call runs in frame 1 and adds the inner one during that pass, so the inner one has
    // to wait for frame 2.
    node->runAction(engine::Call::create(
        [&] { node->runAction(engine::Call::create([&] { movedFrom = m_frame; })); }));
    frames(3, GetParam().dt);
    EXPECT_EQ(movedFrom, 2);
}

INSTANTIATE_TEST_SUITE_P(Rates, ActionTimingTest,
                         ::testing::Values(Rate{1.0f / 60.0f, 30, 31}, Rate{1.0f / 30.0f, 15, 16}));

class RepeatByHandTest : public testing_support::DirectorFixture {};

TEST_F(RepeatByHandTest, StepZeroThenStepXPlacesItAtTimeX) {
    engine::Rc<engine::Node> node(engine::Node::create());
    int calls = 0;
    engine::Rc<engine::Repeat> repeat(
        engine::Repeat::create(engine::Sequence::create({engine::MoveBy::create(1, {10, 0}),
                                                         engine::Call::create([&] { ++calls; })}),
                               3));
    EXPECT_FLOAT_EQ(repeat->duration(), 3);
    // With no runner involved, the test itself must keep the order start, step, stop.
    repeat->start(node.get());
    repeat->step(0);
    EXPECT_EQ(node->position().x, 0);
    repeat->step(1.5f);
    EXPECT_FLOAT_EQ(node->position().x, 15);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(repeat->isDone());
    // This step goes from 1.5 to 3 and crosses the ends of rounds two and three, so the call fires
    // twice more.
    repeat->step(1.5f);
    EXPECT_FLOAT_EQ(node->position().x, 30);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(repeat->isDone());
    repeat->stop();
}

}  // namespace
