/*
 * Checks SaveScreenShot() by what it leaves behind: the PNG file, the draws into a render target
 * and the log. The pixels on the headless engine are only the clear colour, so where the scene
 * lands in the image is read from the vertices of those draws. A successful shot must also give
 * the scene its position and scale back, and a refused one must write no file and log one line.
 */
#include "Classes/View/Framework/KQScreenShot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/textures/ImageHeader.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;

// The stage shows 320 x 480; a box covers the whole scene.
class KQScreenShotTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The box is as large as the stage, so its four corners in a draw record are those of the
        // scene in the image.
        m_box = engine::ColorNode::create({}, 255, 320, 480);
        scene()->addChild(m_box);
        frames(1);
    }

    // The draws that went into a render target since the last frame.
    std::vector<engine::DrawRecord> offScreenDraws() const {
        std::vector<engine::DrawRecord> draws;
        for (const engine::DrawRecord& record : engine::Director::shared().drawList().records()) {
            // Target 0 is the screen; a record with another target was drawn off screen.
            if (record.target != 0) {
                draws.push_back(record);
            }
        }
        return draws;
    }

    testing_support::TempDir m_dir;
    engine::ColorNode* m_box = nullptr;
};

TEST_F(KQScreenShotTest, SceneIsDrawnScaledToTheImageWidthAndCentredOnIt) {
    struct Case {
        float scale;
        bool square;
        float yOffset;
        int width;
        int height;
        engine::Rect box;  // where the scene's box lands in the image
    };
    // The image is 320 x scale wide and, unless square, 480 x scale high; the offset is added in
    // image pixels. For 1.3, square and -20: the width is 416, the scene is 624 high, centring
    // gives (416 - 624) / 2 = -104, and the offset makes it -124. For 0.26: 480 x 83 / 320 =
    // 124.5, which leaves (125 - 124.5) / 2 = 0.25 below.
    const Case cases[] = {
        {1.0f, false, 0, 320, 480, {{0, 0}, {320, 480}}},
        {2.0f, false, 0, 640, 960, {{0, 0}, {640, 960}}},
        {2.0f, true, 0, 640, 640, {{0, -160}, {640, 960}}},
        {0.5f, false, 10, 160, 240, {{0, 10}, {160, 240}}},
        {1.3f, true, -20, 416, 416, {{0, -124}, {416, 624}}},
        // 83.7 and 125.3 rounded down; the scene scales by 83 / 320, not by 0.26
        {0.26f, false, 0, 83, 125, {{0, 0.25f}, {83, 124.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.square ? " square" : "") +
                     " y offset " + std::to_string(c.yOffset));
        const std::string path = m_dir.file("shot.png");
        ASSERT_TRUE(SaveScreenShot(path, c.scale, c.square, c.yOffset));

        std::string reason;
        EXPECT_EQ(engine::readImageSize(m_dir.read("shot.png"), reason),
                  (engine::ImageSize{c.width, c.height}))
            << reason;
        const std::vector<engine::DrawRecord> draws = offScreenDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].nodeId, m_box->objectId());
        // The corners in the order of a draw's vertices: top left, bottom left, top right, bottom
        // right.
        const std::vector<engine::Point> expected = {{c.box.minX(), c.box.maxY()},
                                                     {c.box.minX(), c.box.minY()},
                                                     {c.box.maxX(), c.box.maxY()},
                                                     {c.box.maxX(), c.box.minY()}};
        ASSERT_EQ(draws[0].vertices.size(), expected.size());
        for (std::size_t index = 0; index < expected.size(); ++index) {
            EXPECT_NEAR(draws[0].vertices[index].x, expected[index].x, 1e-3) << index;
            EXPECT_NEAR(draws[0].vertices[index].y, expected[index].y, 1e-3) << index;
        }

        EXPECT_EQ(scene()->position(), (engine::Point{0, 0}));
        EXPECT_EQ(scene()->scaleX(), 1.0f);
        EXPECT_EQ(scene()->scaleY(), 1.0f);
        // A new frame starts the draw list afresh, so the next case again finds exactly one draw
        // off screen.
        frames(1);
    }
}

TEST_F(KQScreenShotTest, SavedImageIsTheHeadlessClearColour) {
    ASSERT_TRUE(SaveScreenShot(m_dir.file("shot.png"), 0.1f, true, 0));
    const testing_support::DecodedPng png = testing_support::DecodePng(m_dir.read("shot.png"));
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, 32);
    // The height is checked through the number of pixels: 320 x 0.1 = 32, and a square image has
    // 32 x 32 of them.
    EXPECT_EQ(png.pixels, std::vector<engine::Color4B>(32 * 32, engine::Color4B{0, 0, 0, 0}));
}

TEST_F(KQScreenShotTest, AMovedSceneGetsItsPlaceBack) {
    scene()->setPosition({5, -7});
    // Uneven values, so that resetting the scene to the origin and to scale 1 would not pass for
    // putting it back.
    scene()->setScale(0.75f, 1.25f);
    ASSERT_TRUE(SaveScreenShot(m_dir.file("shot.png"), 2.0f, false, 3));
    EXPECT_EQ(scene()->position(), (engine::Point{5, -7}));
    EXPECT_EQ(scene()->scaleX(), 0.75f);
    EXPECT_EQ(scene()->scaleY(), 1.25f);
}

TEST_F(KQScreenShotTest, ScalesGivingNoImageAreRefusedWithOneLine) {
    // 0 and -1 give no positive size, and 0.001 gives a width of 0.32, which rounds down to 0. 1e6
    // would ask for an image 320 million pixels wide. NaN is false in every ordered comparison, so
    // a plain test for "too small" or "too large" would let it through.
    const float cases[] = {0.0f,
                           -1.0f,
                           0.001f,
                           1e6f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (float scale : cases) {
        SCOPED_TRACE(scale);
        // A new capture for each scale, so the count of one line holds for each call by itself.
        LogCapture log;
        const std::string path = m_dir.file("shot.png");
        EXPECT_FALSE(SaveScreenShot(path, scale, false, 0));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("SaveScreenShot: scale", 2));
        EXPECT_FALSE(std::filesystem::exists(path));
        // The scale is refused before the scene is drawn at all, not after a wasted rendering.
        EXPECT_TRUE(offScreenDraws().empty());
    }
}

// The director is up but no scene runs, unlike on the stage used above.
class KQScreenShotWithoutSceneTest : public testing_support::DirectorFixture {};

TEST_F(KQScreenShotWithoutSceneTest, NothingIsWrittenAndTheCallSaysWhy) {
    testing_support::TempDir dir;
    const std::string path = dir.file("shot.png");
    LogCapture log;
    EXPECT_FALSE(SaveScreenShot(path, 1.0f, false, 0));
    ASSERT_EQ(log.lines().size(), 1u);
    // The whole line is compared, path included, so the log tells which picture was not saved.
    EXPECT_EQ(log.lines()[0],
              (testing_support::LogLine{2, "SaveScreenShot: no running scene to save as " + path}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
