/*
 * Draws into render textures and checks the result twice: in the PNG file saved from the target,
 * and on the window where the target is shown as a node. Drawing goes to the target between begin
 * and end, and to the window in the frames that follow. Saved pictures are read by row from the
 * top, the window by pixel from the bottom, so the same spot has different coordinates in the two.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/Rc.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/render/RenderTexture.h"
#include "engine/window/FramePicture.h"
#include "support/Engine/WindowStage.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;

class WindowTargetsTest : public testing_support::WindowStage {};

Rgba pictureAt(const engine::FramePicture& picture, int x, int rowFromTop) {
    // Four bytes a pixel, row after row: (4, 31) in a picture 64 wide starts at byte (31 * 64 + 4)
    // * 4 = 7952.
    const std::size_t at = (static_cast<std::size_t>(rowFromTop) * picture.width + x) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

// A 64 x 32 target cleared to blue with a red layer over its lower left quarter (32 x 16).
TEST_F(WindowTargetsTest, ARenderTextureDrawsIntoItsTextureWhichItsSpriteShowsAndItSaves) {
    engine::Rc<engine::RenderTexture> shot(engine::RenderTexture::create(64, 32));
    ASSERT_NE(shot.get(), nullptr);
    // Held here because the layer is visited directly and never gets a parent to keep it.
    engine::Rc<engine::ColorLayer> red(engine::ColorLayer::create({255, 0, 0}, 255, 32, 16));
    engine::Renderer& renderer = shot->begin({0, 0, 255, 255});
    red->visit(renderer);
    shot->end();

    const std::string path = writable("shot.png");
    ASSERT_TRUE(shot->saveToFile(path));
    const std::optional<engine::FramePicture> saved = engine::FramePicture::load(path);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width, 64);
    ASSERT_EQ(saved->height, 32);
    const Rgba redPixel{255, 0, 0, 255};
    const Rgba bluePixel{0, 0, 255, 255};
    // The red layer's 16 units from the bottom are rows 16 to 31 of the file.
    EXPECT_EQ(pictureAt(*saved, 4, 31), redPixel);    // bottom left
    EXPECT_EQ(pictureAt(*saved, 4, 4), bluePixel);    // top left
    EXPECT_EQ(pictureAt(*saved, 40, 31), bluePixel);  // bottom right

    // Shown at the bottom left of the stage, two pixels a unit, the right way up.
    shot->setPosition({32, 16});
    scene()->addChild(shot.get());
    frames(1);
    EXPECT_EQ(pixelAt(2 * 4, 2 * 4), redPixel);
    EXPECT_EQ(pixelAt(2 * 4, 2 * 28), bluePixel);
    EXPECT_EQ(pixelAt(2 * 40, 2 * 4), bluePixel);
    // Past the target's right edge at 64 units, where the bare stage shows.
    EXPECT_EQ(pixelAt(2 * 80, 2 * 4), (Rgba{0, 0, 0, 255}));
}

TEST_F(WindowTargetsTest, ASceneFrameAfterATargetIsDrawnOnTheWindowAgain) {
    engine::Rc<engine::RenderTexture> shot(engine::RenderTexture::create(8, 8));
    ASSERT_NE(shot.get(), nullptr);
    scene()->addChild(engine::ColorLayer::create({0, 255, 0}, 255, 50, 50));
    frames(1);
    // White appears nowhere in the scene, so the target's content can't pass for the green layer.
    shot->begin({255, 255, 255, 255});
    shot->end();
    frames(1);
    EXPECT_EQ(pixelAt(20, 20), (Rgba{0, 255, 0, 255}));
}

}  // namespace
