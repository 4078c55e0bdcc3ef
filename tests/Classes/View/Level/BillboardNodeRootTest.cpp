/*
 * Checks that BillboardNodeRoot keeps flat nodes standing on a tilted KQProjectNode. AddChild
 * leaves a record of a node's base point and scale, and Update projects that record and writes the
 * resulting position and scale to the node. The tests therefore change the tilt or the record
 * first and call Update before reading the node. Two more tests run actions that change a record
 * or a projector over time, and the last covers missing arguments.
 */
#include "Classes/View/Level/BillboardNodeRoot.h"

#include <gtest/gtest.h>

#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Level/KQProjectNode.h"
#include "engine/nodes/Node.h"
#include "support/Engine/StageFixture.h"
#include "support/Fatal.h"

namespace {

using engine::Point;

constexpr float kTolerance = 1e-3f;

class BillboardNodeRootTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        m_project = KQProjectNode::create();
        // The project node and the root are siblings in the scene and neither is moved, so
        // billboard positions can be expected in project coordinates: base point (150, 320) plus
        // the reference offset (10, 20) gives (160, 340).
        scene()->addChild(m_project);
        m_reference = engine::Node::create();
        m_reference->setPosition({10, 20});
        m_project->addChild(m_reference);
        m_root = BillboardNodeRoot::create();
        scene()->addChild(m_root);
    }

    // A billboard at the point (in the reference node) with its own scale.
    engine::Node* Billboard(Point at, float scale) {
        // The y scale is twice the x scale, so swapped axes would fail a test. The node has no
        // parent until AddChild gives it one.
        engine::Node* node = engine::Node::create();
        node->setPosition(at);
        node->setScale(scale, 2 * scale);
        return node;
    }

    // Writing the angle field does not mark the matrix as stale, so the dirty flag is raised with
    // it.
    void Tilt(float angle) {
        m_project->GetProjector().m_fAngle = angle;
        m_project->GetProjector().m_bDirty = true;
    }

    static void ExpectNear(Point actual, Point expected) {
        EXPECT_NEAR(actual.x, expected.x, kTolerance);
        EXPECT_NEAR(actual.y, expected.y, kTolerance);
    }

    KQProjectNode* m_project = nullptr;
    engine::Node* m_reference = nullptr;
    BillboardNodeRoot* m_root = nullptr;
};

TEST_F(BillboardNodeRootTest, ARecordKeepsThePositionAndScaleItWasRegisteredWith) {
    engine::Node* target = engine::Node::create();
    m_root->addChild(target);
    engine::Node* inRoot = Billboard({150, 320}, 0.5f);
    engine::Node* inTarget = Billboard({30, 40}, 1);
    // The third argument is the parent; null means the root itself.
    m_root->AddChild(inRoot, m_reference, nullptr);
    m_root->AddChild(inTarget, m_reference, target);
    EXPECT_EQ(inRoot->parent(), m_root);
    EXPECT_EQ(inTarget->parent(), target);

    const BillboardNode* record = m_root->GetNode(inRoot);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->node.get(), inRoot);
    EXPECT_EQ(record->referenceNode, m_reference);
    ExpectNear(record->basePoint, {150, 320});
    EXPECT_FLOAT_EQ(record->scaleX, 0.5f);
    EXPECT_FLOAT_EQ(record->scaleY, 1);
    EXPECT_EQ(m_root->GetNode(target), nullptr);
}

TEST_F(BillboardNodeRootTest, UpdateStandsEachBillboardWhereTheProjectionShowsItsBasePoint) {
    engine::Node* node = Billboard({150, 320}, 0.5f);
    m_root->AddChild(node, m_reference, nullptr);

    m_root->Update(m_project);  // no tilt: the base point in the project node, own scale
    ExpectNear(node->position(), {160, 340});
    EXPECT_NEAR(node->scaleX(), 0.5f, kTolerance);
    EXPECT_NEAR(node->scaleY(), 1, kTolerance);

    Tilt(0.5f);
    m_root->Update(m_project);
    KQProjectorComp& projector = m_project->GetProjector();
    const Point shown = projector.ConvertPoint({160, 340});
    // The expected scale factor is the projected width of one unit at the base point, from (160,
    // 340) to (161, 340).
    const float magnification = projector.ConvertPoint({161, 340}).x - shown.x;
    // The fixed number proves that the tilt really moves y away from 340; the checks below compare
    // only with the projector's own result.
    EXPECT_NEAR(shown.y, 313.15f, 1e-2f);
    ExpectNear(node->position(), shown);
    EXPECT_LT(magnification, 1);  // farther back, smaller
    EXPECT_NEAR(node->scaleX(), magnification * 0.5f, kTolerance);
    EXPECT_NEAR(node->scaleY(), magnification, kTolerance);

    m_root->SetNodePos(node, {150, 220});  // the visible centre stays where it is
    m_root->Update(m_project);
    ExpectNear(node->position(), {160, 240});
}

TEST_F(BillboardNodeRootTest, RemovingTakesTheNodeFromItsParentAndForgetsItsRecord) {
    engine::Node* first = Billboard({0, 0}, 1);
    engine::Node* second = Billboard({0, 0}, 1);
    engine::Node* third = Billboard({0, 0}, 1);
    // Holds first past its removal, so that its parent can still be read. The other two have no
    // such hold and serve only as lookup keys after ClearChildren.
    engine::Rc<engine::Node> kept(first);
    m_root->AddChild(first, m_reference, nullptr);
    m_root->AddChild(second, m_reference, nullptr);
    m_root->AddChild(third, m_reference, nullptr);

    engine::Node* stranger = engine::Node::create();
    m_root->addChild(stranger);
    m_root->RemoveChild(stranger);  // not registered: ignored
    EXPECT_EQ(stranger->parent(), m_root);

    m_root->RemoveChild(first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(m_root->GetNode(first), nullptr);
    EXPECT_NE(m_root->GetNode(second), nullptr);

    m_root->ClearChildren();
    EXPECT_EQ(m_root->GetNode(second), nullptr);
    EXPECT_EQ(m_root->GetNode(third), nullptr);
    ASSERT_EQ(m_root->children().size(), 1u);
    EXPECT_EQ(m_root->children().front(), stranger);
    m_root->Update(m_project);  // nothing left to place
}

TEST_F(BillboardNodeRootTest, AMoveBillboardMovesTheBasePointAndLeavesItsNodeAlone) {
    engine::Node* node = Billboard({0, 0}, 1);
    m_root->AddChild(node, m_reference, nullptr);
    BillboardNode* record = m_root->GetNode(node);
    engine::Node* runner = engine::Node::create();
    runner->setPosition({7, 7});
    scene()->addChild(runner);
    // The action runs on runner but writes to the record, which has to stay registered until it
    // ends. Thirty frames cover the 0.5 seconds, so after 15 the base point is half way, at (50,
    // -20).
    runner->runAction(KQMoveBillboard::create(0.5f, record, {100, -40}));
    frames(15);
    ExpectNear(record->basePoint, {50, -20});
    frames(15);
    ExpectNear(record->basePoint, {100, -40});
    ExpectNear(runner->position(), {7, 7});
    ExpectNear(node->position(), {0, 0});  // placed only by Update
}

TEST_F(BillboardNodeRootTest, AProjectRotateTurnsTheTiltFromWhereItIsAndMarksItDirty) {
    KQProjectNode* offStage = KQProjectNode::create();  // not drawn: nothing rebuilds its matrix
    engine::Rc<KQProjectNode> held(offStage);
    KQProjectorComp& projector = offStage->GetProjector();
    projector.m_fAngle = 0.2f;
    // UpdateMatrix clears the flag, so finding it raised later shows that the action did it.
    projector.UpdateMatrix();
    ASSERT_FALSE(projector.m_bDirty);
    engine::Node* runner = engine::Node::create();
    scene()->addChild(runner);
    // 0.6 is the final angle, not an amount to add: half way from 0.2 is 0.4, where adding would
    // give 0.5 and end at 0.8.
    runner->runAction(KQProjectRotate::create(0.5f, &projector, 0.6f));
    frames(15);
    EXPECT_NEAR(projector.m_fAngle, 0.4f, kTolerance);
    EXPECT_TRUE(projector.m_bDirty);
    frames(15);
    EXPECT_FLOAT_EQ(projector.m_fAngle, 0.6f);
    ExpectNear(runner->position(), {0, 0});
}

using BillboardNodeRootDeathTest = BillboardNodeRootTest;

// The alias gives a suite name ending in DeathTest, which GoogleTest runs ahead of other suites.
// Each call leaves out one needed argument.
TEST_F(BillboardNodeRootDeathTest, ABillboardOrAMoveWithoutWhatItActsOnIsFatal) {
    EXPECT_FATAL(m_root->AddChild(engine::Node::create(), nullptr, nullptr),
                 "BillboardNodeRoot::AddChild: a billboard needs a node and a reference node");
    EXPECT_FATAL(m_root->AddChild(nullptr, m_reference, nullptr),
                 "BillboardNodeRoot::AddChild: a billboard needs a node and a reference node");
    EXPECT_FATAL(KQProjectRotate::create(1, nullptr, 0), "KQProjectRotate: no projector");
    EXPECT_FATAL(KQMoveBillboard::create(1, nullptr, {0, 0}),
                 "KQMoveBillboard: no billboard record");
}

}  // namespace
