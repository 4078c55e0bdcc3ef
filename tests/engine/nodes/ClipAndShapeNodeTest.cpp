/*
 * Covers how a clip node and its stencil draw, and how a stencil gets into the clip: through
 * create, through a subclass that diverts addChild, or through a scene file. The stencil is held
 * apart from the children, yet it draws in the clip's coordinates and starts and stops running
 * with the clip. What was drawn is read from the director's draw list, where every record carries
 * the id of the clip it lies under, or 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/FileUtils.h"
#include "engine/Rc.h"
#include "engine/app/Director.h"
#include "engine/nodes/ClipNode.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ShapeNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/SceneReader.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Engine/EngineLogCapture.h"

namespace {

using engine::ClipNode;
using engine::DrawRecord;
using engine::ShapeNode;

class ClipAndShapeNodeTest : public testing_support::DirectorFixture {
protected:
    // The list reflects the last frame run, so call frames() before reading it.
    const std::vector<DrawRecord>& drawn() { return director().drawList().records(); }
};

// Takes every ShapeNode child as its stencil, as a game class may.
class ShapeClip : public ClipNode {
public:
    static ShapeClip* create() { return initialised(new ShapeClip()); }
    // A shape never reaches ClipNode::addChild, so it is not listed among the children and its z
    // and tag are dropped. A null child fails the cast and is passed on to the base.
    void addChild(engine::Node* child, int z = 0, int tag = kNoTag) override {
        if (dynamic_cast<ShapeNode*>(child)) {
            setStencil(child);
            return;
        }
        ClipNode::addChild(child, z, tag);
    }
};

TEST_F(ClipAndShapeNodeTest, TheStencilAndChildrenDrawUnderTheClip) {
    engine::Scene* scene = runScene();
    ShapeNode* stencil = ShapeNode::create();
    stencil->addPolygon({{0, 0}, {10, 0}, {10, 10}}, {});
    ClipNode* clip = ClipNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(true);
    clip->setPosition({100, 50});
    ShapeNode* inside = ShapeNode::create();
    inside->addSegment({0, 0}, {5, 5}, {255, 0, 0, 255});
    inside->addDot({1, 1}, 2, {});
    clip->addChild(inside);
    ShapeNode* outside = ShapeNode::create();
    outside->addSegment({0, 0}, {1, 1}, {});
    scene->addChild(clip);
    scene->addChild(outside);
    frames(1);

    // The order is the clip's own record, the stencil's polygon, the segment and dot inside, then
    // the segment outside. The first four carry the clip's id, the clip record included.
    ASSERT_EQ(drawn().size(), 5u);
    const int id = static_cast<int>(clip->objectId());
    EXPECT_EQ(drawn()[0].kind, "clip");
    EXPECT_EQ(drawn()[0].text, "alpha 0.500000 inverted");
    EXPECT_EQ(drawn()[1].kind, "polygon");
    // The stencil's corner (10, 0) is shifted by the clip's position (100, 50), so its x is 100 +
    // 10 = 110.
    EXPECT_EQ(drawn()[1].vertices[1].x, 110);  // in the clip node's place
    EXPECT_EQ(drawn()[2].kind, "segment");
    EXPECT_EQ(drawn()[3].kind, "dot");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn()[i].clip, id) << i;
    }
    EXPECT_EQ(drawn()[4].clip, 0);
    EXPECT_EQ(clip->children().size(), 1u);  // the stencil is no child
    EXPECT_TRUE(stencil->isRunning());
    const engine::Rc<ClipNode> kept(clip);  // the scene held the only reference
    clip->removeFromParent();
    // Leaving the stage has to reach the stencil through the clip itself, since a walk over the
    // children would miss it.
    EXPECT_FALSE(stencil->isRunning());
}

TEST_F(ClipAndShapeNodeTest, ASubclassTakesAChildAsItsStencil) {
    ShapeClip* clip = ShapeClip::create();
    ShapeNode* shape = ShapeNode::create();
    clip->addChild(shape);
    EXPECT_EQ(clip->stencil(), shape);
    EXPECT_TRUE(clip->children().empty());
}

// The reader picks the stencil by its member name, not its class: a plain Node serves here. It is
// taken out of the children, which leaves only the node with tag 3.
TEST_F(ClipAndShapeNodeTest, ASceneFileClipTakesTheChildNamedStencil) {
    engine::FileUtils::shared().mountMemory({{"Clip.ccbi", R"({"format": "scene/1", "root": {
        "class": "ClipNode", "kind": "clipNode",
        "props": {"alphaThreshold": 0.25, "inverted": true},
        "children": [
          {"class": "Node", "kind": "node", "member": {"name": "stencil", "target": "root"}},
          {"class": "Node", "kind": "node", "props": {"tag": 3}}]}})"}});
    engine::SceneReader reader;
    testing_support::EngineLogCapture log;
    auto* clip = dynamic_cast<ClipNode*>(reader.readFile("Clip.ccbi", nullptr, {}));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.25f);
    EXPECT_TRUE(clip->isInverted());
    ASSERT_NE(clip->stencil(), nullptr);
    ASSERT_EQ(clip->children().size(), 1u);
    EXPECT_EQ(clip->children()[0]->tag(), 3);
}

TEST_F(ClipAndShapeNodeTest, APolygonOfTwoCornersIsIgnoredWithAWarning) {
    ShapeNode* shape = ShapeNode::create();
    testing_support::EngineLogCapture log;
    // Two corners enclose no area, so the shape count stays at 0 and a single line is logged at
    // level 1.
    shape->addPolygon({{0, 0}, {1, 1}}, {});
    EXPECT_EQ(shape->shapeCount(), 0u);
    EXPECT_EQ(log.linesAt(1).size(), 1u);
}

}  // namespace
