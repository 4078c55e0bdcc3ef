#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Rc.h"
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

// A 64 x 32 sheet, magenta where no frame lies, holding two frames of a 32 x 16 picture. The
// rotated frame "turned.png" lies turned in (0, 0) to (16, 32): red at its bottom left, green
// bottom right, blue top left, white top right. The trimmed frame "corner.png" is the
// picture's top right quarter alone, (32, 0) to (48, 8): red on its left half, green on its
// right. A sprite and a nine-patch (insets 4) of each frame, both over (0, 0) to (100, 100),
// show the same, away from where linear filtering blends colours.
TEST_F(WindowTextureRegionsTest, NinePatchesOfRotatedAndTrimmedFramesShowWhatTheirSpritesShow) {
    const Rgba blue{0, 0, 255, 255};
    const Rgba white{255, 255, 255, 255};
    const Rgba black{0, 0, 0, 255};
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < 32; ++row) {
        for (int x = 0; x < 64; ++x) {
            Rgba texel{255, 0, 255, 255};
            if (x < 16) {
                // Turned: the picture's columns run down the rows, its rows along the columns.
                const bool right = row >= 16;
                const bool top = x >= 8;
                texel = top ? (right ? white : blue) : (right ? kGreen : kRed);
            } else if (x >= 32 && x < 48 && row < 8) {
                texel = x < 40 ? kRed : kGreen;
            }
            pixels.insert(pixels.end(), texel.begin(), texel.end());
        }
    }
    asset("sheet.png", engine::encodePng({64, 32}, pixels));
    asset("sheet.plist", R"({"frames": {
        "turned.png": {"rect": [0, 0, 32, 16], "rotated": true, "originalSize": [32, 16]},
        "corner.png": {"rect": [32, 0, 16, 8], "trimOffset": [8, 4], "originalSize": [32, 16]}}})");
    ASSERT_TRUE(engine::FrameCache::shared().addFrames("sheet.plist", "sheet.png"));

    struct Case {
        const char* frame;
        Rgba lowerLeft, lowerRight, upperLeft, upperRight;
    };
    const Case cases[] = {{"turned.png", kRed, kGreen, blue, white},
                          {"corner.png", black, black, black, kGreen}};
    for (const Case& c : cases) {
        engine::Sprite* sprite = engine::Sprite::createWithFrame(c.frame);
        ASSERT_NE(sprite, nullptr);
        sprite->setScale(100.0f / 32, 100.0f / 16);
        engine::NinePatch* patch = engine::NinePatch::createWithFrame(c.frame);
        ASSERT_NE(patch, nullptr);
        ASSERT_TRUE(patch->setInsets({4, 4, 4, 4}));
        patch->setContentSize({100, 100});
        // Held across the frames, which drain the pool.
        for (const engine::Rc<engine::Node>& node :
             {engine::Rc<engine::Node>(sprite), engine::Rc<engine::Node>(patch)}) {
            node->setAnchor({0, 0});
            scene()->addChild(node.get());
            frames(1);
            const auto where = ::testing::Message() << c.frame << " " << node->className();
            EXPECT_EQ(pixelAt(2 * 30, 2 * 30), c.lowerLeft) << where;
            EXPECT_EQ(pixelAt(2 * 70, 2 * 30), c.lowerRight) << where;
            EXPECT_EQ(pixelAt(2 * 30, 2 * 70), c.upperLeft) << where;
            EXPECT_EQ(pixelAt(2 * 92, 2 * 70), c.upperRight) << where;
            if (c.upperRight == kGreen) {
                EXPECT_EQ(pixelAt(2 * 60, 2 * 70), kRed) << where;
            }
            node->removeFromParent();
        }
    }
}

}  // namespace
