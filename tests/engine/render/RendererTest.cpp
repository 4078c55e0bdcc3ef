/*
 * Checks how a Renderer turns its stacks, and a visit of the node tree, into an ordered list of
 * draw records. One test feeds a RecordingBackend of its own by hand; the scene tests let the
 * director draw and read its draw list. The text form of that list makes whole frames comparable,
 * which the scripted session relies on to show that equal steps give equal drawing.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Eased.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintBy.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RecordingBackend.h"
#include "support/Engine/DirectorFixture.h"

namespace {

class RendererTest : public testing_support::DirectorFixture {};

TEST_F(RendererTest, RecordsCarryTheTopsOfTheStacks) {
    engine::RecordingBackend backend;
    backend.beginFrame();
    engine::Renderer renderer(backend);
    engine::Rc<engine::ColorNode> node(engine::ColorNode::create({}, 255, 10, 10));
    renderer.pushScissor({{0, 0}, {100, 100}});
    // Scissors intersect: 50..150 cut by the outer 0..100 leaves 50..100, hence the 50.000x50.000
    // of the first record. Popping it brings the outer 100x100 back for the second.
    renderer.pushScissor({{50, 50}, {100, 100}});
    renderer.pushClip(3);
    renderer.pushTarget(2);
    renderer.push();
    // Moves the 10x10 quad to (1, 2)..(11, 12); after the pop the later quads are back at the
    // origin.
    renderer.multiply(engine::Mat4::translation(1, 2));
    renderer.draw(renderer.quadRecord(*node, "color"));
    renderer.pop();
    renderer.popTarget();
    renderer.popClip();
    renderer.popScissor();
    renderer.draw(renderer.quadRecord(*node, "color"));
    renderer.popScissor();
    renderer.draw(renderer.quadRecord(*node, "color"));
    EXPECT_EQ(backend.drawList().toText(),
              "ColorNode kind=color tex=0 prog= blend=1,771 color=255,255,255,255 "
              "verts=(1.000,12.000)(1.000,2.000)(11.000,12.000)(11.000,2.000) "
              "scissor=(50.000,50.000)50.000x50.000 clip=3 target=2\n"
              "ColorNode kind=color tex=0 prog= blend=1,771 color=255,255,255,255 "
              "verts=(0.000,10.000)(0.000,0.000)(10.000,10.000)(10.000,0.000) "
              "scissor=(0.000,0.000)100.000x100.000\n"
              "ColorNode kind=color tex=0 prog= blend=1,771 color=255,255,255,255 "
              "verts=(0.000,10.000)(0.000,0.000)(10.000,10.000)(10.000,0.000)\n");
}

TEST_F(RendererTest, PoppingMoreThanWasPushedAborts) {
    engine::RecordingBackend backend;
    engine::Renderer renderer(backend);
    EXPECT_DEATH(renderer.pop(), "engine: Renderer: model-view popped more often than pushed");
    EXPECT_DEATH(renderer.popScissor(), "engine: Renderer: scissor popped more often than pushed");
}

TEST_F(RendererTest, VisitDrawsNegativeZFirstThenTheNodeThenTheRestAndSkipsTheInvisible) {
    engine::Scene* scene = runScene();
    // The red channel numbers the nodes, so the drawing order can be read from the colours of the
    // records.
    engine::ColorNode* parent = engine::ColorNode::create({1, 1, 1}, 255, 1, 1);
    engine::ColorNode* behind = engine::ColorNode::create({2, 2, 2}, 255, 1, 1);
    engine::ColorNode* front = engine::ColorNode::create({3, 3, 3}, 255, 1, 1);
    engine::ColorNode* hidden = engine::ColorNode::create({4, 4, 4}, 255, 1, 1);
    // Visible itself, but under an invisible parent: a 5 in the result would mean that the hidden
    // node was skipped without its subtree.
    hidden->addChild(engine::ColorNode::create({5, 5, 5}, 255, 1, 1));
    hidden->setVisible(false);
    // The front node is added before the one behind, so only the z order can turn them round.
    parent->addChild(front, 1);
    parent->addChild(behind, -1);
    parent->addChild(hidden, 2);
    scene->addChild(parent);
    frames(1);
    std::vector<int> reds;
    for (const engine::DrawRecord& record : director().drawList().records()) {
        reds.push_back(record.color.r);
    }
    EXPECT_EQ(reds, (std::vector<int>{2, 1, 3}));
}

// A scripted session: a layer of moving, turning, tinting nodes, then a scene switch.
std::vector<std::string> scriptedSession(engine::Director& director) {
    engine::Scene* scene = engine::Scene::create();
    engine::ColorLayer* layer = engine::ColorLayer::create({20, 30, 40}, 200, 320, 480);
    scene->addChild(layer);
    for (int i = 0; i < 5; ++i) {
        engine::ColorNode* node = engine::ColorNode::create({255, 0, 0}, 255, 10, 10);
        node->setPosition({10.0f * i, 20});
        node->setAnchor({0.5f, 0.5f});
        // One round lasts 0.3 + 0.2 + 0.1 = 0.6 s and four last 2.4 s, so the nodes are still
        // moving at the scene switch, 60 frames or about 1 s in.
        node->runAction(engine::Repeat::create(
            engine::Sequence::create({engine::Eased::create(engine::MoveBy::create(0.3f, {15, 5}),
                                                            engine::Ease::BounceOut),
                                      engine::RotateBy::create(0.2f, 45),
                                      engine::TintBy::create(0.1f, 0, 20, -20)}),
            4));
        layer->addChild(node, i % 2);
    }
    director.runFirstScene(scene);
    std::vector<std::string> log;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 60) {
            director.replaceScene(engine::Scene::create());
        }
        // A fixed step, not measured time; otherwise the two runs could differ by the clock.
        director.mainLoop(1.0f / 60.0f);
        log.push_back(director.drawList().toText());
    }
    return log;
}

TEST_F(RendererTest, AScriptedSessionRunTwiceDrawsTheSame) {
    const std::vector<std::string> first = scriptedSession(director());
    // The fixture is rebuilt by hand so that the second run starts anew. The framework's own
    // TearDown at the end of the test pairs with this SetUp.
    TearDown();
    SetUp();
    const std::vector<std::string> second = scriptedSession(director());
    EXPECT_EQ(first, second);
    // Two equal logs would prove little if nothing moved, so the picture must have changed by
    // frame 30, and the last frame must come from the empty second scene.
    EXPECT_NE(first[0], first[30]);
    EXPECT_EQ(first[89], "");
}

}  // namespace
