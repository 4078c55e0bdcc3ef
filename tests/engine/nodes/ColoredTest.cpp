/*
 * Shows how opacity and colour pass from parent to child among nodes that implement
 * engine::Colored. A node keeps its own value apart from the displayed one, which is its own
 * scaled by the parent's displayed value out of 255 when the parent cascades. Adding and removing
 * a child both refresh the displayed values. The last test checks the drawn rectangles and colours
 * in the draw list's text form.
 */
#include "engine/nodes/Colored.h"

#include <gtest/gtest.h>

#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"

namespace {

class ColoredTest : public testing_support::DirectorFixture {};

TEST_F(ColoredTest, DisplayedValuesTakeTheAncestorsOnlyWhereItCascades) {
    engine::Rc<engine::ColorNode> parent(engine::ColorNode::create({255, 128, 0}, 128, 10, 10));
    engine::ColorNode* child = engine::ColorNode::create({255, 255, 255}, 255, 5, 5);
    parent->addChild(child);
    // The parent is at 128 but does not cascade yet, so the child still displays its own 255.
    child->setOpacity(255);
    EXPECT_EQ(child->displayedOpacity(), 255);

    parent->setCascadesOpacity(true);
    parent->setCascadesColor(true);
    // The parent's values are unchanged but are set again once the flags are on, and the checks
    // below rely on these calls to reach the child.
    parent->setOpacity(128);
    parent->setColor({255, 128, 0});
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), (engine::Color3B{255, 128, 0}));
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, displayed as 64, while the child's own opacity stays 128.
    EXPECT_EQ(child->displayedOpacity(), 64);
    EXPECT_EQ(child->opacity(), 128);
}

TEST_F(ColoredTest, AChildTakesItsParentsValuesWhenAddedAndDropsThemWhenRemoved) {
    engine::Rc<engine::ColorNode> parent(engine::ColorNode::create({255, 0, 0}, 128, 10, 10));
    parent->setCascadesOpacity(true);
    parent->setCascadesColor(true);
    engine::ColorNode* child = engine::ColorNode::create({255, 255, 255}, 255, 5, 5);
    parent->addChild(child);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), (engine::Color3B{255, 0, 0}));
    // Removal drops the parent's reference, so this one keeps the child alive for the checks that
    // follow.
    engine::Rc<engine::ColorNode> kept(child);
    child->removeFromParent();
    EXPECT_EQ(child->displayedOpacity(), 255);
    EXPECT_EQ(child->displayedColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(ColoredTest, AColourAncestorIsFoundByItsInterface) {
    engine::Rc<engine::ColorLayer> layer(engine::ColorLayer::create({1, 2, 3}, 4, 100, 50));
    engine::Node* middle = engine::Node::create();
    layer->addChild(middle);
    engine::Colored* found = nullptr;
    // The middle node is a plain Node, so the cast yields null and the walk climbs to the layer,
    // as a lookup by interface must when uncoloured nodes lie between.
    for (engine::Node* node = middle; node && !found; node = node->parent()) {
        found = dynamic_cast<engine::Colored*>(node);
    }
    EXPECT_EQ(found, layer.get());
    layer->changeSize(30, 20);
    EXPECT_EQ(layer->contentSize(), (engine::Size{30, 20}));
}

TEST_F(ColoredTest, ColourNodesDrawTheirRectangleInTheDisplayedColour) {
    engine::Scene* scene = runScene();
    engine::ColorLayer* layer = engine::ColorLayer::create({10, 20, 30}, 40, 100, 50);
    layer->setPosition({5, 5});
    engine::ColorNode* node = engine::ColorNode::create({255, 0, 0}, 255, 10, 10);
    node->setAnchor({0.5f, 0.5f});
    node->setPosition({50, 25});
    layer->addChild(node);
    scene->addChild(layer);
    frames(1);
    // The layer's corner sits at (5, 5), so it spans to (105, 55). The node is centred on (50, 25)
    // in the layer, so its left edge is 5 + 50 - 5 = 50 and its bottom 5 + 25 - 5 = 25. Its alpha
    // stays 255 under the layer's 40 because the layer does not cascade.
    EXPECT_EQ(director().drawList().toText(),
              "ColorLayer kind=color tex=0 prog=builtin.color blend=1,771 color=10,20,30,40 "
              "verts=(5.000,55.000)(5.000,5.000)(105.000,55.000)(105.000,5.000)\n"
              "ColorNode kind=color tex=0 prog=builtin.color blend=1,771 color=255,0,0,255 "
              "verts=(50.000,35.000)(50.000,25.000)(60.000,35.000)(60.000,25.000)\n");
    EXPECT_EQ(director().drawList().records()[1].nodeId, node->objectId());
}

}  // namespace
