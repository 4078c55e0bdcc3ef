/*
 * Checks the point projection of KQProjectNode, first directly through its projector and then
 * through the world position of a child. The projector keeps its last transform until m_bDirty is
 * set.
 */
#include "Classes/View/Level/KQProjectNode.h"

#include <gtest/gtest.h>

#include "engine/nodes/Node.h"
#include "support/Engine/StageFixture.h"

namespace {

using KQProjectNodeTest = testing_support::StageFixture;

TEST_F(KQProjectNodeTest, TheProjectorTiltsAboutTheVisibleCentre) {
    KQProjectNode* node = KQProjectNode::create();
    KQProjectorComp& projector = node->GetProjector();
    EXPECT_FLOAT_EQ(projector.m_kCentre.x, 160);
    EXPECT_FLOAT_EQ(projector.m_kCentre.y, 240);
    const engine::Point still = projector.ConvertPoint({160, 340});
    EXPECT_FLOAT_EQ(still.y, 340);  // angle 0: the identity

    projector.m_fAngle = 0.5f;
    EXPECT_FLOAT_EQ(projector.ConvertPoint({160, 340}).y, 340);  // not dirty: the old one
    projector.m_bDirty = true;
    const engine::Point tilted = projector.ConvertPoint({160, 340});
    EXPECT_NEAR(tilted.x, 160, 1e-3f);
    // The 100 units above the centre shrink to 100 * cos 0.5 = 87.76, and 240 / (240 + 100 * sin
    // 0.5) brings that to 73.15, which matches 240 + 73.15.
    EXPECT_NEAR(tilted.y, 313.15f, 1e-2f);

    projector.m_bVertical = false;
    projector.m_bDirty = true;
    EXPECT_NEAR(projector.ConvertPoint({260, 240}).x, 233.15f, 1e-2f);
}

TEST_F(KQProjectNodeTest, ChildrenAreDrawnProjected) {
    KQProjectNode* node = KQProjectNode::create();
    // No point has been converted yet, so the new angle takes effect without setting m_bDirty
    // here.
    node->GetProjector().m_fAngle = 0.5f;
    engine::Node* child = engine::Node::create();
    child->setPosition({160, 340});
    node->addChild(child);
    scene()->addChild(node);
    EXPECT_NEAR(child->toWorld({0, 0}).y, 313.15f, 1e-2f);
}

}  // namespace
