// Every engine action on a coloured node: its end state, a clone that ends the same on a
// node in the same start state, and (where it has one) a reverse that leads back.

#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/BezierBy.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Eased.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/SkewBy.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintBy.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"

namespace {

using engine::Action;
using engine::ColorNode;
using engine::Point;

// What an action may change, for comparing nodes.
struct State {
    Point position;
    float scaleX, scaleY, rotation, skewX, skewY;
    bool visible;
    int r, g, b, opacity;

    // The values are listed in the order of the fields above. Several neighbours share a type, so
    // a swapped pair would still compile.
    static State of(const ColorNode& node) {
        const engine::Color3B color = node.color();
        return {node.position(), node.scaleX(), node.scaleY(),    node.rotation(),
                node.skewX(),    node.skewY(),  node.isVisible(), color.r,
                color.g,         color.b,       node.opacity()};
    }
};

// Positions and angles get a wider tolerance than scales because they are larger numbers and
// collect more float rounding. Colours and opacity are whole bytes and must match exactly.
void expectNear(const State& actual, const State& expected) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3);
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-5);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-5);
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3);
    EXPECT_NEAR(actual.skewX, expected.skewX, 1e-3);
    EXPECT_NEAR(actual.skewY, expected.skewY, 1e-3);
    EXPECT_EQ(actual.visible, expected.visible);
    EXPECT_EQ(actual.r, expected.r);
    EXPECT_EQ(actual.g, expected.g);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.opacity, expected.opacity);
}

// One row of the table. It holds functions and not actions because the table is built before main,
// while actions should be made only once the fixture is up. The change function edits a copy of
// kStart, so a row names only what its action alters and the comparison still checks that the rest
// stayed put.
struct ActionCase {
    const char* name;
    std::function<Action*()> make;
    std::function<void(State&)> change;  // from the start state to the expected end
    bool reverses;
};

// The values are chosen to tell cases apart: unequal scales expose mixed-up axes, and a rotation
// of 350 makes the short way to 10 differ from the long one.
const State kStart{{10, 20}, 1, 2, 350, 0, 0, true, 200, 100, 50, 200};

// Expected ends are worked out by hand from kStart. ScaleBy multiplies, 1 x 2 and 2 x 0.5;
// RotateBy adds without wrapping, 350 + 90 = 440; TintBy adds to each channel, such as 100 - 50 =
// 50. The By actions can be reversed, while the To actions cannot, since they do not say where
// they came from.
const ActionCase kCases[] = {
    {"MoveBy",
     [] {
         return engine::MoveBy::create(0.5f, {5, -5});
     },
     [](State& s) {
         s.position = {15, 15};
     },
     true},
    {"MoveTo",
     [] {
         return engine::MoveTo::create(0.5f, {0, 0});
     },
     [](State& s) {
         s.position = {0, 0};
     },
     false},
    {"ScaleBy ends at start x factor", [] { return engine::ScaleBy::create(0.3f, 2, 0.5f); },
     [](State& s) { s.scaleX = 2, s.scaleY = 1; }, true},
    {"ScaleTo", [] { return engine::ScaleTo::create(0.3f, 3); },
     [](State& s) { s.scaleX = 3, s.scaleY = 3; }, false},
    {"SkewBy", [] { return engine::SkewBy::create(0.2f, 10, -20); },
     [](State& s) { s.skewX = 10, s.skewY = -20; }, true},
    {"SkewTo", [] { return engine::SkewTo::create(0.2f, 5, 6); },
     [](State& s) { s.skewX = 5, s.skewY = 6; }, false},
    {"RotateBy", [] { return engine::RotateBy::create(0.4f, 90); },
     [](State& s) { s.rotation = 440; }, true},
    {"RotateTo takes no shortest way", [] { return engine::RotateTo::create(0.4f, 10); },
     [](State& s) { s.rotation = 10; }, false},
    {"FadeTo", [] { return engine::FadeTo::create(0.2f, 30); }, [](State& s) { s.opacity = 30; },
     false},
    {"FadeOut", [] { return engine::FadeOut::create(0.2f); }, [](State& s) { s.opacity = 0; },
     false},
    {"TintBy", [] { return engine::TintBy::create(0.2f, 20, -50, 10); },
     [](State& s) { s.r = 220, s.g = 50, s.b = 60; }, true},
    {"TintTo",
     [] {
         return engine::TintTo::create(0.2f, {1, 2, 3});
     },
     [](State& s) { s.r = 1, s.g = 2, s.b = 3; }, false},
    {"JumpBy lands on the offset",
     [] {
         // The height of 40 over two hops must leave no trace: the end is (10, 20) plus (30, 0).
         return engine::JumpBy::create(0.5f, {30, 0}, 40, 2);
     },
     [](State& s) {
         s.position = {40, 20};
     },
     true},
    {"JumpTo",
     [] {
         return engine::JumpTo::create(0.5f, {1, 2}, 40, 3);
     },
     [](State& s) {
         s.position = {1, 2};
     },
     false},
    {"BezierBy",
     [] {
         // Control points are offsets from the start, and the third is where the curve ends: (10,
         // 20) + (10, 0).
         return engine::BezierBy::create(0.5f, {{0, 10}, {10, 10}, {10, 0}});
     },
     [](State& s) {
         s.position = {20, 20};
     },
     true},
    {"BezierTo",
     [] {
         // Here the third point is the absolute end, so the start position does not enter into the
         // result.
         return engine::BezierTo::create(0.5f, {{0, 10}, {10, 10}, {3, 4}});
     },
     [](State& s) {
         s.position = {3, 4};
     },
     false},
    {"Delay", [] { return engine::Delay::create(0.2f); }, [](State&) {}, true},
    {"Hide", [] { return engine::Hide::create(); }, [](State& s) { s.visible = false; }, true},
    {"Place",
     [] {
         return engine::Place::create({7, 8});
     },
     [](State& s) {
         s.position = {7, 8};
     },
     false},
    {"Sequence",
     [] {
         // Mixes timed and instant steps on separate properties, so the reversed run has to undo
         // the move, the hiding and the turn.
         return engine::Sequence::create({engine::MoveBy::create(0.2f, {1, 0}),
                                          engine::Hide::create(),
                                          engine::RotateBy::create(0.1f, 10)});
     },
     [](State& s) {
         s.position = {11, 20}, s.visible = false, s.rotation = 360;
     },
     true},
    {"Spawn lasts its longest",
     [] {
         // The move is over at 0.2 s while the skew needs 0.5 s, so ending the spawn early would
         // leave the skew short of 3.
         return engine::Spawn::create(
             {engine::MoveBy::create(0.2f, {1, 0}), engine::SkewBy::create(0.5f, 3, 0)});
     },
     [](State& s) {
         s.position = {11, 20}, s.skewX = 3;
     },
     true},
    {"Repeat of a By goes on",
     [] {
         // Each round starts where the last one ended: 10 + 3 x 2 = 16. Going back to the start
         // each time would give 12.
         return engine::Repeat::create(engine::MoveBy::create(0.1f, {2, 0}), 3);
     },
     [](State& s) {
         s.position = {16, 20};
     },
     true},
    {"Eased",
     [] {
         // This curve overshoots on its way, yet the end must still be exactly the full offset, 20
         // + 9 = 29.
         return engine::Eased::create(engine::MoveBy::create(0.3f, {0, 9}), engine::Ease::BackOut);
     },
     [](State& s) {
         s.position = {10, 29};
     },
     true},
    {"a Sequence with a To does not reverse",
     [] {
         // A single child without a reverse makes the whole sequence irreversible, so reverse()
         // gives null and not a partial sequence.
         return engine::Sequence::create(
             {engine::MoveBy::create(0.1f, {1, 0}), engine::MoveTo::create(0.1f, {})});
     },
     [](State& s) {
         s.position = {0, 0};
     },
     false},
};

class ActionsTest : public testing_support::DirectorFixture {
protected:
    // Needs m_scene to be set. Skew and visibility are left at the node's defaults, which have to
    // equal those in kStart, and the colour and opacity repeat kStart's numbers, so change both
    // places together.
    ColorNode* startNode() {
        ColorNode* node = ColorNode::create({200, 100, 50}, 200, 10, 10);
        node->setPosition(kStart.position);
        node->setScale(kStart.scaleX, kStart.scaleY);
        node->setRotation(kStart.rotation);
        m_scene->addChild(node);
        return node;
    }
    void runToEnd(ColorNode& node, Action* action) {
        node.runAction(action);
        // The limit of 120 frames is two seconds, well above the longest case of 0.5 s, and keeps
        // an action that never ends from hanging the test.
        for (int i = 0; i < 120 && node.runningActionCount() > 0; ++i) {
            frames(1);
        }
        ASSERT_EQ(node.runningActionCount(), 0u);
    }

    engine::Scene* m_scene = nullptr;
};

TEST_F(ActionsTest, EachActionEndsWhereItShouldAndItsCloneAndReverseAgree) {
    m_scene = runScene();
    for (const ActionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ColorNode* node = startNode();
        Action* action = c.make();
        // The runner and the pool let go of the action while it runs, so this reference keeps it
        // alive for clone() and reverse() afterwards.
        engine::Rc<Action> kept(action);
        runToEnd(*node, action);
        State expected = kStart;
        c.change(expected);
        expectNear(State::of(*node), expected);

        ColorNode* other = startNode();
        // Cloned after the original has finished, so leftover progress or start values in the copy
        // would show as a wrong end.
        runToEnd(*other, action->clone());
        expectNear(State::of(*other), expected);

        Action* reversed = action->reverse();
        // Checked in both directions: a missing reverse fails, and so does one where none is
        // expected.
        EXPECT_EQ(reversed != nullptr, c.reverses);
        if (reversed) {
            // Runs on the first node, which stands at the action's end, so it has to arrive back
            // at kStart.
            runToEnd(*node, reversed);
            expectNear(State::of(*node), kStart);
        }
    }
}

TEST_F(ActionsTest, MiddleValuesFollowTheirCurves) {
    m_scene = runScene();
    struct Middle {
        const char* name;
        std::function<Action*()> make;
        // The actions below last one second, so 30 frames are half of it and 20 a third.
        int frames;
        std::function<void(const ColorNode&)> check;
    };
    // RotateTo passes (350 + 10) / 2 = 180 half way; the short way would pass 0 or 360. The fade
    // has reached 200 - 199 / 3 = 133.67 after a third, so 134 shows rounding where cutting off
    // would give 133.
    const Middle middles[] = {
        {"a jump is at its height half way through one hop",
         [] {
             return engine::JumpBy::create(1, {20, 0}, 30, 1);
         },
         30,
         [](const ColorNode& n) {
             // Half the offset is added to x, 10 + 10, and the full height to y, 20 + 30.
             EXPECT_NEAR(n.position().x, 20, 1e-3);
             EXPECT_NEAR(n.position().y, 50, 1e-3);
         }},
        {"a cubic curve",
         [] {
             return engine::BezierBy::create(1, {{0, 10}, {10, 10}, {10, 0}});
         },
         30,
         [](const ColorNode& n) {
             // At the middle a cubic weighs its points 1/8, 3/8, 3/8, 1/8. The x offset is 30/8 +
             // 10/8 = 5 and the y offset 30/8 + 30/8 = 7.5.
             EXPECT_NEAR(n.position().x, 15, 1e-3);
             EXPECT_NEAR(n.position().y, 27.5, 1e-3);
         }},
        {"RotateTo goes the long way", [] { return engine::RotateTo::create(1, 10); }, 30,
         [](const ColorNode& n) { EXPECT_NEAR(n.rotation(), 180, 1e-3); }},
        {"fades round to bytes", [] { return engine::FadeTo::create(1, 1); }, 20,
         [](const ColorNode& n) { EXPECT_EQ(n.opacity(), 134); }},
        {"tints clamp to 0..255", [] { return engine::TintBy::create(1, 200, -200, 0); }, 30,
         [](const ColorNode& n) {
             // Half way red would be 300 and is held at 255, green arrives at exactly 0, and blue
             // does not change.
             EXPECT_EQ(n.color(), (engine::Color3B{255, 0, 50}));
         }},
    };
    for (const Middle& m : middles) {
        SCOPED_TRACE(m.name);
        ColorNode* node = startNode();
        node->runAction(m.make());
        frames(m.frames);
        m.check(*node);
        // The scene is the node's last holder by now, so removing it also ends the half-run action
        // before the next round.
        node->removeFromParent();
    }
}

// Forwards its position, scale and visibility to the node it wraps, as a label wrapper does.
class Wrapper : public engine::Node {
public:
    explicit Wrapper(engine::Node* wrapped) : m_wrapped(wrapped) {}
    // Getters are forwarded as well as setters, because a relative move reads its starting
    // position from the target. Answering from the wrapper's own fields would start it from the
    // wrong place.
    Point position() const override { return m_wrapped->position(); }
    void setPosition(Point position) override { m_wrapped->setPosition(position); }
    float scaleX() const override { return m_wrapped->scaleX(); }
    float scaleY() const override { return m_wrapped->scaleY(); }
    void setScale(float x, float y) override { m_wrapped->setScale(x, y); }
    bool isVisible() const override { return m_wrapped->isVisible(); }
    void setVisible(bool visible) override { m_wrapped->setVisible(visible); }

private:
    // Holds a reference, since the wrapped node is not a child of anything and would otherwise go
    // with the pool.
    engine::Rc<engine::Node> m_wrapped;
};

TEST_F(ActionsTest, ActionsReachAWrappedNodeThroughTheForwardedSetters) {
    engine::Scene* scene = runScene();
    engine::Node* label = engine::Node::create();
    auto* wrapper = engine::autoreleased(new Wrapper(label));
    scene->addChild(wrapper);
    wrapper->runAction(
        engine::Spawn::create({engine::MoveBy::create(0.5f, {10, 4}),
                               engine::ScaleTo::create(0.5f, 2), engine::Hide::create()}));
    frames(30);
    // The checks read the label and not the wrapper, so they prove that the values went through
    // the overrides.
    EXPECT_EQ(label->position(), (Point{10, 4}));
    EXPECT_EQ(label->scaleX(), 2);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(ActionsTest, ColourActionsNeedAColouredTarget) {
    engine::Scene* scene = runScene();
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    // No frame is run here, so the abort has to come from runAction itself. The node's number
    // varies, hence the pattern.
    EXPECT_DEATH(plain->runAction(engine::FadeTo::create(1, 0)),
                 "engine: FadeTo on node [0-9]+, which has no colour");
}

}  // namespace
