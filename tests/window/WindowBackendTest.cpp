/*
 * Draws flat colour layers through the window and reads single pixels back, to check placement,
 * scissors and stencil clips. Each test builds a small tree under the stage's scene, runs one
 * frame and only then samples, because the pixels exist only once a frame is drawn. Samples are
 * written as 2 * units, counted from the bottom left, and what nothing covers reads as opaque
 * black.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/app/Director.h"
#include "engine/nodes/ClipNode.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "support/Engine/ScissorNode.h"
#include "support/Engine/WindowStage.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;

class WindowBackendTest : public testing_support::WindowStage {};

// The stage shows 320 x 480 design units on 640 x 960 pixels: two pixels a unit.
TEST_F(WindowBackendTest, AColourLayerIsDrawnWhereItsRecordSaysAndRecordedAsHeadless) {
    engine::ColorLayer* red = engine::ColorLayer::create({255, 0, 0}, 255, 100, 50);
    red->setPosition({10, 20});
    scene()->addChild(red);
    frames(1);
    // The layer spans units 10 to 110 across and 20 to 70 up, which is pixels 20 to 220 and 40 to
    // 140. The samples lie a pixel or two from its edges: 218 is still inside the right one, 222
    // is past it.
    EXPECT_EQ(pixelAt(2 * 10 + 1, 2 * 20 + 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(2 * 110 - 2, 2 * 70 - 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(2 * 110 + 2, 2 * 20 + 1), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(2 * 10 - 2, 2 * 20 + 1), (Rgba{0, 0, 0, 255}));
    ASSERT_EQ(engine::Director::shared().drawList().size(), 1u);
    EXPECT_EQ(engine::Director::shared().drawList().records()[0].kind, "color");
}

// A node that clips what it holds to the lower 50 units of the stage.
class LowerHalfClip : public engine::Node {
public:
    static LowerHalfClip* create() {
        auto* clip = new LowerHalfClip;
        // The pool now holds the only reference, so the caller has to add the clip to a parent
        // before a frame drains it.
        clip->autorelease();
        clip->addChild(engine::ColorLayer::create({0, 0, 255}, 255, 100, 100));
        return clip;
    }
    void visit(engine::Renderer& renderer) override {
        // The scissor must be pushed before the children are visited and popped after them, or it
        // would miss them or go on cutting the nodes drawn later. The blue child is 100 units
        // high, so its upper half is what gets cut.
        renderer.pushScissor({{0, 0}, {320, 50}});
        Node::visit(renderer);
        renderer.popScissor();
    }
};

TEST_F(WindowBackendTest, TheScissorCutsWhatIsDrawnUnderIt) {
    scene()->addChild(LowerHalfClip::create());
    frames(1);
    EXPECT_EQ(pixelAt(20, 2 * 50 - 2), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(20, 2 * 50 + 2), (Rgba{0, 0, 0, 255}));
}

// A red stage under the scissors (0, 0)-(100, 100) and (50, 50)-(150, 150) shows only where
// both hold; a blue band (0, 0)-(320, 40) after the inner one's pop is cut by the outer again.
TEST_F(WindowBackendTest, NestedScissorsCutToWhereBothHoldAndAPopBringsBackTheOuterOne) {
    auto* outer = testing_support::ScissorNode::create({{0, 0}, {100, 100}});
    auto* inner = testing_support::ScissorNode::create({{50, 50}, {100, 100}});
    // As large as the stage, so that only the scissors shape what is seen of it.
    inner->addChild(engine::ColorLayer::create({255, 0, 0}, 255, 320, 480));
    outer->addChild(inner);
    outer->addChild(engine::ColorLayer::create({0, 0, 255}, 255, 320, 40));
    scene()->addChild(outer);
    frames(1);
    const Rgba red{255, 0, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    const Rgba black{0, 0, 0, 255};
    EXPECT_EQ(pixelAt(2 * 75, 2 * 75), red);
    EXPECT_EQ(pixelAt(2 * 30, 2 * 75), black);   // the outer's only
    EXPECT_EQ(pixelAt(2 * 120, 2 * 75), black);  // the inner's only
    // Outside the inner scissor, so blue shows here only if the pop has lifted that one.
    EXPECT_EQ(pixelAt(2 * 20, 2 * 20), blue);
    // Inside the band but right of the outer scissor's edge at 100, so it stays black only if the
    // outer one holds again.
    EXPECT_EQ(pixelAt(2 * 150, 2 * 20), black);
}

TEST_F(WindowBackendTest, AClipShowsItsContentOnlyWhereItsStencilDrewOrInvertedOnlyWhereNot) {
    for (const bool inverted : {false, true}) {
        engine::ClipNode* clip =
            engine::ClipNode::create(engine::ColorLayer::create({0, 0, 0}, 255, 50, 50));
        clip->setInverted(inverted);
        clip->addChild(engine::ColorLayer::create({255, 0, 0}, 255, 100, 100));
        scene()->addChild(clip);
        frames(1);
        const Rgba red{255, 0, 0, 255};
        const Rgba black{0, 0, 0, 255};
        EXPECT_EQ(pixelAt(2 * 25, 2 * 25), inverted ? black : red) << inverted;
        EXPECT_EQ(pixelAt(2 * 75, 2 * 75), inverted ? red : black) << inverted;
        EXPECT_EQ(pixelAt(2 * 150, 2 * 150), black) << inverted;
        // Taken out so that this round's clip isn't drawn again in the next, where its red would
        // cover the inverted clip's hole.
        clip->removeFromParent();
    }
}

}  // namespace
