#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/nodes/ClipNode.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/PngEncoder.h"
#include "support/Engine/WindowStage.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

class WindowClipsTest : public testing_support::WindowStage {};

// A stencil picture opaque on its left half and faint (alpha 40) on its right, shown 100 x 50
// units; the clip holds a red layer over it.
TEST_F(WindowClipsTest, AnAlphaThresholdCountsTheStencilOnlyWhereItsAlphaExceedsIt) {
    const std::vector<std::uint8_t> pixels = {255, 255, 255, 255, 255, 255, 255, 255,
                                              255, 255, 255, 40,  255, 255, 255, 40};
    asset("mask.png", engine::encodePng({4, 1}, pixels));
    for (const float threshold : {1.0f, 0.5f}) {
        engine::Sprite* mask = engine::Sprite::create("mask.png");
        ASSERT_NE(mask, nullptr);
        mask->setAnchor({0, 0});
        mask->setScale(25, 50);
        engine::ClipNode* clip = engine::ClipNode::create(mask);
        clip->setAlphaThreshold(threshold);
        clip->addChild(engine::ColorLayer::create({255, 0, 0}, 255, 200, 200));
        scene()->addChild(clip);
        frames(1);
        EXPECT_EQ(pixelAt(2 * 10, 2 * 25), kRed) << threshold;
        EXPECT_EQ(pixelAt(2 * 90, 2 * 25), threshold < 1 ? kBlack : kRed) << threshold;
        EXPECT_EQ(pixelAt(2 * 150, 2 * 25), kBlack) << threshold;
        clip->removeFromParent();
    }
}

// An outer clip over 100 x 100 holds an inner clip (stencil 50 x 50, a blue layer over all)
// and then a green strip 100 x 25 along its bottom.
TEST_F(WindowClipsTest, ANestedClipsStencilEndsWithIt) {
    for (const bool inverted : {false, true}) {
        engine::ClipNode* outer =
            engine::ClipNode::create(engine::ColorLayer::create({0, 0, 0}, 255, 100, 100));
        engine::ClipNode* inner =
            engine::ClipNode::create(engine::ColorLayer::create({0, 0, 0}, 255, 50, 50));
        inner->setInverted(inverted);
        inner->addChild(engine::ColorLayer::create({0, 0, 255}, 255, 200, 200));
        outer->addChild(inner);
        outer->addChild(engine::ColorLayer::create({0, 255, 0}, 255, 100, 25));
        scene()->addChild(outer);
        frames(1);
        EXPECT_EQ(pixelAt(2 * 25, 2 * 40), inverted ? kBlack : kBlue) << inverted;
        EXPECT_EQ(pixelAt(2 * 75, 2 * 40), inverted ? kBlue : kBlack) << inverted;
        EXPECT_EQ(pixelAt(2 * 75, 2 * 75), inverted ? kBlue : kBlack) << inverted;
        EXPECT_EQ(pixelAt(2 * 25, 2 * 10), kGreen) << inverted;
        EXPECT_EQ(pixelAt(2 * 75, 2 * 10), kGreen) << inverted;
        EXPECT_EQ(pixelAt(2 * 150, 2 * 150), kBlack) << inverted;
        outer->removeFromParent();
    }
}

// An inverted outer clip (stencil 50 x 50 at the origin) holds an inner clip (stencil 50 x 50
// at x 100, a blue layer over all), inside a plain middle clip over 200 x 200 or directly, and
// then a green strip 200 x 25 along its bottom: the strip keeps out of the outer stencil.
TEST_F(WindowClipsTest, AClipEndingInsideAnInvertedClipLeavesItsStencilCutOut) {
    for (const bool innerInverted : {false, true}) {
        for (const bool middle : {false, true}) {
            engine::ClipNode* outer =
                engine::ClipNode::create(engine::ColorLayer::create({0, 0, 0}, 255, 50, 50));
            outer->setInverted(true);
            engine::ColorLayer* innerStencil = engine::ColorLayer::create({0, 0, 0}, 255, 50, 50);
            innerStencil->setPosition({100, 0});
            engine::ClipNode* inner = engine::ClipNode::create(innerStencil);
            inner->setInverted(innerInverted);
            inner->addChild(engine::ColorLayer::create({0, 0, 255}, 255, 200, 200));
            if (middle) {
                engine::ClipNode* around =
                    engine::ClipNode::create(engine::ColorLayer::create({0, 0, 0}, 255, 200, 200));
                around->addChild(inner);
                outer->addChild(around);
            } else {
                outer->addChild(inner);
            }
            outer->addChild(engine::ColorLayer::create({0, 255, 0}, 255, 200, 25));
            scene()->addChild(outer);
            frames(1);
            const auto where = ::testing::Message()
                               << "inner inverted " << innerInverted << ", middle " << middle;
            EXPECT_EQ(pixelAt(2 * 25, 2 * 10), kBlack) << where;
            EXPECT_EQ(pixelAt(2 * 25, 2 * 40), kBlack) << where;
            EXPECT_EQ(pixelAt(2 * 75, 2 * 10), kGreen) << where;
            EXPECT_EQ(pixelAt(2 * 125, 2 * 10), kGreen) << where;
            EXPECT_EQ(pixelAt(2 * 125, 2 * 40), innerInverted ? kBlack : kBlue) << where;
            EXPECT_EQ(pixelAt(2 * 75, 2 * 40), innerInverted ? kBlue : kBlack) << where;
            EXPECT_EQ(pixelAt(2 * 175, 2 * 100), innerInverted ? kBlue : kBlack) << where;
            outer->removeFromParent();
        }
    }
}

}  // namespace
