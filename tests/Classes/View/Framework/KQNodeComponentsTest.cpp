/*
 * Tests three components that are built for an owning node: one tilts points about an axis, one
 * answers when children are added, and one makes a draw node for a radius. The first has its
 * settings as plain fields, which the tests write directly. Its ConvertPoint(), GetMatrix() and
 * OnTransform() share one matrix, which is built from those fields while m_bDirty is set and then
 * kept, so later changes to the fields need the flag set again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/View/Widgets/KQAutoBatchComp.h"
#include "Classes/View/Widgets/KQDrawStencilComp.h"
#include "Classes/View/Widgets/KQProjectorComp.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Node.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "support/Engine/StageFixture.h"

namespace {

class KQNodeComponentsTest : public testing_support::StageFixture {};

TEST_F(KQNodeComponentsTest, ProjectorStartsUntiltedAroundTheVisibleCentre) {
    KQProjectorComp projector(scene());
    const engine::Director& director = engine::Director::shared();
    EXPECT_EQ(projector.m_pOwner, scene());
    EXPECT_EQ(projector.m_fAngle, 0);
    EXPECT_TRUE(projector.m_bVertical);
    // Dirty from the start, so the first use builds the matrix from whatever the fields hold by
    // then.
    EXPECT_TRUE(projector.m_bDirty);
    EXPECT_FLOAT_EQ(projector.m_kCentre.x,
                    director.visibleOrigin().x + director.visibleSize().width / 2);
    EXPECT_FLOAT_EQ(projector.m_kCentre.y,
                    director.visibleOrigin().y + director.visibleSize().height / 2);
    // With an angle of 0 points stay where they are, even those outside the stage such as {-50,
    // 1000}.
    for (const engine::Point point : {engine::Point{0, 0}, {160, 340}, {-50, 1000}}) {
        const engine::Point shown = projector.ConvertPoint(point);
        EXPECT_FLOAT_EQ(shown.x, point.x);
        EXPECT_FLOAT_EQ(shown.y, point.y);
    }
    EXPECT_EQ(projector.GetMatrix(), engine::Mat4::identity());
    EXPECT_FALSE(projector.m_bDirty);
}

TEST_F(KQNodeComponentsTest, ProjectorLeansPointsBackAlongItsAxis) {
    struct Case {
        bool vertical;
        engine::Point point;
        engine::Point shown;
    };
    // The divisor for a point 100 units from the axis: 1 + 100 x 0.4794 / 240 = 1.1998. The tilted
    // distance is 100 x 0.8776 = 87.76, and 87.76 / 1.1998 = 73.15, so y = 340 is shown at 240 +
    // 73.15 = 313.15.
    const float w = 1 + 100 * std::sin(0.5f) / 240;
    // The vertical tilt moves y and the other one x. A point on the axis has distance 0 and stays
    // put.
    const Case cases[] = {
        {true, {160, 340}, {160, 240 + 100 * std::cos(0.5f) / w}},
        {true, {160, 240}, {160, 240}},
        {false, {260, 240}, {160 + 100 * std::cos(0.5f) / w, 240}},
    };
    for (const Case& c : cases) {
        KQProjectorComp projector(scene());
        projector.m_kCentre = {160, 240};
        projector.m_fAngle = 0.5f;
        projector.m_bVertical = c.vertical;
        const engine::Point shown = projector.ConvertPoint(c.point);
        EXPECT_NEAR(shown.x, c.shown.x, 1e-3) << c.vertical;
        EXPECT_NEAR(shown.y, c.shown.y, 1e-3) << c.vertical;
    }
    KQProjectorComp projector(scene());
    projector.m_kCentre = {160, 240};
    projector.m_fAngle = 0.5f;
    EXPECT_NEAR(projector.ConvertPoint({160, 340}).y, 313.15, 0.01);
}

TEST_F(KQNodeComponentsTest, ProjectorKeepsItsMatrixUntilMarkedDirty) {
    KQProjectorComp projector(scene());
    projector.m_kCentre = {160, 240};
    // This call builds the matrix with the angle still 0 and clears the flag. The new angle set
    // next therefore has no effect until m_bDirty is set by hand.
    EXPECT_FLOAT_EQ(projector.ConvertPoint({160, 340}).y, 340);
    projector.m_fAngle = 0.5f;
    EXPECT_FLOAT_EQ(projector.ConvertPoint({160, 340}).y, 340);
    projector.m_bDirty = true;
    EXPECT_NEAR(projector.ConvertPoint({160, 340}).y, 313.15, 0.01);
}

TEST_F(KQNodeComponentsTest, ProjectorTiltsWhatItsOwnerDraws) {
    engine::Node* owner = engine::ColorNode::create({255, 0, 0}, 255, 10, 10);
    KQProjectorComp projector(owner);
    projector.m_kCentre = {160, 240};
    projector.m_fAngle = 0.5f;
    engine::RecordingBackend backend;
    engine::Renderer renderer(backend);
    renderer.push();
    projector.OnTransform(renderer);
    // Read before the pop, which takes the tilt off the renderer's stack again.
    const engine::Point shown = renderer.modelView().transformPoint({160, 340});
    renderer.pop();
    EXPECT_NEAR(shown.y, 313.15, 0.01);
    EXPECT_FALSE(projector.m_bDirty);
}

TEST_F(KQNodeComponentsTest, AutoBatchAgreesToEveryChild) {
    engine::Node* owner = engine::Node::create();
    KQAutoBatchComp batch(owner);
    EXPECT_EQ(batch.GetOwner(), owner);
    EXPECT_EQ(batch.GetBatchNode(), nullptr);
    // A plain untagged child and a coloured one with order -3 and tag 7 get the same answer, so
    // neither type, order nor tag matters here.
    EXPECT_TRUE(batch.OnAddChild(engine::Node::create(), 0, engine::Node::kNoTag));
    EXPECT_TRUE(batch.OnAddChild(engine::ColorNode::create({0, 0, 0}, 255, 1, 1), -3, 7));
}

TEST_F(KQNodeComponentsTest, DrawStencilMakesItsDrawNodeOnceOnAChangedRadius) {
    KQDrawStencilComp stencil(scene());
    EXPECT_TRUE(stencil.Init());
    EXPECT_FLOAT_EQ(stencil.GetRadius(), 10.0f);
    // Setting the radius it already has, 10, counts as no change and makes no node. The first real
    // change makes one, and later changes keep that same node.
    stencil.SetRadius(10.0f);
    EXPECT_EQ(stencil.GetDrawNode(), nullptr);
    stencil.SetRadius(20.0f);
    engine::Node* made = stencil.GetDrawNode();
    ASSERT_NE(made, nullptr);
    stencil.SetRadius(30.0f);
    EXPECT_EQ(stencil.GetDrawNode(), made);
    EXPECT_FLOAT_EQ(stencil.GetRadius(), 30.0f);
}

}  // namespace
