/*
 * Checks two container nodes by the quads they draw: one that skips drawing when a box around
 * itself and its children is off the screen, and one that draws its children twice, a content
 * height apart. A node is built, usually placed in the fixture's scene, and visited into a
 * recording backend of its own, whose records give the number and the height of the quads. The
 * culling switch is shared by the tests, so it is turned back on after each.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/View/Widgets/KQNodeWithBoundBox.h"
#include "Classes/View/Widgets/KQRepeatLoopNode.h"
#include "engine/nodes/ColorNode.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "support/Engine/StageFixture.h"

namespace {

class KQSmallNodesTest : public testing_support::StageFixture {
protected:
    void TearDown() override {
        // The switch is static: left off by one test, it would let nodes of the next draw off
        // screen.
        KQNodeWithBoundBox::EnableClipping(true);
        StageFixture::TearDown();
    }

    // The world y of the lower edge of every quad drawn when the node is visited.
    static std::vector<float> drawnLowerEdges(engine::Node* node) {
        engine::RecordingBackend backend;
        engine::Renderer renderer(backend);
        backend.beginFrame();
        node->visit(renderer);
        std::vector<float> edges;
        for (const engine::DrawRecord& record : backend.drawList().records()) {
            edges.push_back(record.vertices.at(1).y);
        }
        return edges;
    }
    static std::size_t drawCount(engine::Node* node) { return drawnLowerEdges(node).size(); }
    static engine::Node* square(engine::Point position, float side) {
        engine::Node* node = engine::ColorNode::create({0, 255, 0}, 255, side, side);
        node->setAnchor({0, 0});
        node->setPosition(position);
        return node;
    }
    KQNodeWithBoundBox* boundBox(engine::Point position, engine::Node* child) {
        KQNodeWithBoundBox* node = KQNodeWithBoundBox::create();
        node->setAnchor({0, 0});
        node->setPosition(position);
        node->setContentSize({10, 10});
        node->addChild(child, 2, 5);
        scene()->addChild(node);
        return node;
    }
};

TEST_F(KQSmallNodesTest, BoundBoxCoversItsOwnRectangleAndItsChildren) {
    // The node covers 100 to 110 on both axes, the child 80 to 120 by 130 to 170. The lower edge
    // at 100 comes from the node, the other three from the child.
    KQNodeWithBoundBox* node = boundBox({100, 100}, square({-20, 30}, 40));
    const engine::Rect box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 80);
    EXPECT_FLOAT_EQ(box.minY(), 100);
    EXPECT_FLOAT_EQ(box.maxX(), 120);
    EXPECT_FLOAT_EQ(box.maxY(), 170);
    EXPECT_EQ(node->children().front()->zOrder(), 2);
    EXPECT_EQ(node->children().front()->tag(), 5);
}

TEST_F(KQSmallNodesTest, BoundBoxIsCulledByWhereItsChildrenLie) {
    struct Case {
        engine::Point node;
        engine::Point child;
        std::size_t draws;
    };
    const Case cases[] = {
        {{-500, 100}, {-100, 0}, 0},  // itself and its child off screen
        {{-500, 100}, {480, 0}, 1},   // off screen itself, a child reaching in
        {{100, 100}, {0, 0}, 1},
        // The box always holds the node's own rectangle: on screen itself, it draws even
        // with every child off screen.
        {{100, 100}, {-500, 0}, 1},
        {{100, 100}, {5000, 5000}, 1},
    };
    // The one quad is the child's, and culling decides for the node as a whole. In the second case
    // the child spans -500 + 480 = -20 to 20 and reaches over the left edge.
    for (const Case& c : cases) {
        KQNodeWithBoundBox* node = boundBox(c.node, square(c.child, 40));
        EXPECT_EQ(drawCount(node), c.draws) << c.node.x << "," << c.child.x;
        node->removeFromParent();
    }
}

TEST_F(KQSmallNodesTest, BoundBoxOfNoSizeStillCoversItsOriginWithItsChildren) {
    KQNodeWithBoundBox* node = boundBox({100, 100}, square({-600, 0}, 40));
    // A rectangle of no size still counts as the point (100, 100); the child ends at -460, so
    // without that point the node would be culled.
    node->setContentSize({0, 0});
    const engine::Rect box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), -500);
    EXPECT_FLOAT_EQ(box.maxX(), 100) << "the origin of the node itself";
    EXPECT_FLOAT_EQ(box.minY(), 100);
    EXPECT_FLOAT_EQ(box.maxY(), 140);
    EXPECT_EQ(drawCount(node), 1u);
    node->setPosition({-100, 100});
    EXPECT_EQ(drawCount(node), 0u) << "origin and child both off screen";
}

TEST_F(KQSmallNodesTest, BoundBoxDrawsOffScreenWithCullingOffButNeverInvisible) {
    KQNodeWithBoundBox* node = boundBox({100, 100}, square({5000, 5000}, 40));
    KQNodeWithBoundBox::EnableClipping(false);
    EXPECT_EQ(drawCount(node), 1u);
    // Visibility is tested apart from culling, so switching the latter off does not bring back a
    // hidden node.
    node->setVisible(false);
    EXPECT_EQ(drawCount(node), 0u);
}

TEST_F(KQSmallNodesTest, RepeatLoopDrawsTwoCopiesWithinOneHeightOfTheOrigin) {
    struct Case {
        float y;
        std::vector<float> edges;
    };
    const Case cases[] = {
        {250, {50, -50}},
        {-30, {70, -30}},
        {0, {0, -100}},
    };
    // The height is the period: 250 wraps to 50 and -30 to 70, and the second copy lies 100 lower.
    // The wrap is for drawing alone; the node's own position must come out unchanged.
    for (const Case& c : cases) {
        KQRepeatLoopNode* node = KQRepeatLoopNode::create();
        node->setAnchor({0, 0});
        node->setPosition({0, c.y});
        node->setContentSize({320, 100});
        node->addChild(square({0, 0}, 1));
        scene()->addChild(node);
        const std::vector<float> edges = drawnLowerEdges(node);
        ASSERT_EQ(edges.size(), 2u) << c.y;
        EXPECT_NEAR(edges[0], c.edges[0], 1e-3) << c.y;
        EXPECT_NEAR(edges[1], c.edges[1], 1e-3) << c.y;
        EXPECT_FLOAT_EQ(node->position().y, c.y);
        node->removeFromParent();
    }
}

TEST_F(KQSmallNodesTest, RepeatLoopDrawsNothingWithoutHeightParentOrVisibility) {
    const auto loop = [](float height) {
        KQRepeatLoopNode* node = KQRepeatLoopNode::create();
        node->setContentSize({320, height});
        node->addChild(square({0, 0}, 1));
        return node;
    };
    EXPECT_EQ(drawCount(loop(100)), 0u);  // no parent
    // A height of 0 or below gives no period to wrap by, so nothing is drawn.
    for (const float height : {0.0f, -100.0f}) {
        KQRepeatLoopNode* node = loop(height);
        scene()->addChild(node);
        EXPECT_EQ(drawCount(node), 0u) << height;
    }
    KQRepeatLoopNode* hidden = loop(100);
    scene()->addChild(hidden);
    hidden->setVisible(false);
    EXPECT_EQ(drawCount(hidden), 0u);
}

}  // namespace
