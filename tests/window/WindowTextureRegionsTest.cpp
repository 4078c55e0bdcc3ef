#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/nodes/NinePatch.h"
#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/textures/FrameCache.h"
#include "engine/textures/PngEncoder.h"
#include "support/Engine/WindowStage.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};

// A picture of 8 x 4 pixels, red on its left half, green on its right; the frame "left.png"
// is its red half.
class WindowTextureRegionsTest : public testing_support::WindowStage {
protected:
    void SetUp() override {
        WindowStage::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::vector<std::uint8_t> pixels;
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 8; ++x) {
                const bool left = x < 4;
                pixels.insert(pixels.end(),
                              {std::uint8_t(left ? 255 : 0), std::uint8_t(left ? 0 : 255), 0, 255});
            }
        }
        asset("halves.png", engine::encodePng({8, 4}, pixels));
        asset("halves.plist", R"({"frames": {"left.png": {"rect": [0, 0, 4, 4],
                                                          "originalSize": [4, 4]}}})");
        ASSERT_TRUE(engine::FrameCache::shared().addFrames("halves.plist", "halves.png"));
    }

    // What the window shows across a node drawn over (0, 0) to (100, 100), away from the
    // region's edges, where linear filtering blends in the texels beside.
    void expectOnly(engine::Node* node, const Rgba& colour) {
        node->setAnchor({0, 0});
        scene()->addChild(node);
        frames(1);
        for (const int at : {30, 50, 70}) {
            EXPECT_EQ(pixelAt(2 * at, 2 * 50), colour) << node->className() << " at " << at;
        }
        node->removeFromParent();
    }
};

TEST_F(WindowTextureRegionsTest, NinePatchesBarsAndBatchesDrawTheirRegionOnly) {
    engine::NinePatch* patch = engine::NinePatch::createWithFrame("left.png");
    ASSERT_NE(patch, nullptr);
    ASSERT_TRUE(patch->setInsets({1, 1, 1, 1}));
    patch->setContentSize({100, 100});
    expectOnly(patch, kRed);

    engine::Sprite* left = engine::Sprite::createWithFrame("left.png");
    ASSERT_NE(left, nullptr);
    engine::ProgressNode* bar = engine::ProgressNode::create(left);
    bar->setType(engine::ProgressNode::Type::Bar);
    bar->setPercentage(100);
    bar->setScale(25);
    expectOnly(bar, kRed);

    engine::SpriteBatch* batch = engine::SpriteBatch::create("halves.png");
    ASSERT_NE(batch, nullptr);
    engine::Sprite* right = engine::Sprite::createWithTexture(batch->texture(), {{4, 0}, {4, 4}});
    right->setAnchor({0, 0});
    right->setScale(25);
    batch->addChild(right);
    expectOnly(batch, kGreen);
}

}  // namespace
