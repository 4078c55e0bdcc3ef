#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/nodes/NinePatch.h"
#include "engine/textures/FrameCache.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"

namespace {

using engine::Point;

class NinePatchRegionTest : public testing_support::StageFixture {};

// The frame covers (8, 16) to (28, 26) of a 64 x 64 sheet; insets 5 aside, 2 above and below.
// Each piece shows its own part of the frame, the sheet's rows counted from the top.
TEST_F(NinePatchRegionTest, EachPieceShowsItsPartOfTheFrame) {
    asset("sheet.png", testing_support::PngHeader({.width = 64, .height = 64}));
    asset("sheet.plist", R"({"frames": {"box.png": {"rect": [8, 16, 20, 10],
                                                    "originalSize": [20, 10]}}})");
    ASSERT_TRUE(engine::FrameCache::shared().addFrames("sheet.plist", "sheet.png"));
    engine::NinePatch* patch = engine::NinePatch::createWithFrame("box.png");
    ASSERT_NE(patch, nullptr);
    ASSERT_TRUE(patch->setInsets({5, 2, 5, 2}));
    patch->setContentSize({40, 20});
    scene()->addChild(patch);
    frames(1);

    const auto& records = engine::Director::shared().drawList().records();
    ASSERT_EQ(records.size(), 9u);
    const auto quad = [](float left, float top, float right, float bottom) {
        return std::vector<Point>{{left / 64, top / 64},
                                  {left / 64, bottom / 64},
                                  {right / 64, top / 64},
                                  {right / 64, bottom / 64}};
    };
    EXPECT_EQ(records[0].texCoords, quad(8, 24, 13, 26));   // bottom left
    EXPECT_EQ(records[4].texCoords, quad(13, 18, 23, 24));  // centre
    EXPECT_EQ(records[8].texCoords, quad(23, 16, 28, 18));  // top right
}

// The same sheet and insets, two frames of a 20 x 10 picture: "quarter.png" is only its top
// right quarter (8, 16) to (18, 21), "turned.png" lies turned in (8, 16) to (18, 36). Shown
// over 40 x 28, the quarter's pieces are cut to where it lies, (20, 14) to (40, 28), the rest
// dropped; the turned frame's bottom left piece runs along the top of its region.
TEST_F(NinePatchRegionTest, ATrimmedFrameCutsItsPiecesAndATurnedOneReadsAcross) {
    asset("sheet.png", testing_support::PngHeader({.width = 64, .height = 64}));
    asset("sheet.plist", R"({"frames": {
        "quarter.png": {"rect": [8, 16, 10, 5], "trimOffset": [5, 2.5], "originalSize": [20, 10]},
        "turned.png": {"rect": [8, 16, 20, 10], "rotated": true, "originalSize": [20, 10]}}})");
    ASSERT_TRUE(engine::FrameCache::shared().addFrames("sheet.plist", "sheet.png"));
    const auto quad = [](float left, float top, float right, float bottom) {
        return std::vector<Point>{{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    };
    const auto texels = [](std::vector<Point> points) {
        for (Point& point : points) {
            point = {point.x / 64, point.y / 64};
        }
        return points;
    };
    for (const char* frame : {"quarter.png", "turned.png"}) {
        engine::NinePatch* patch = engine::NinePatch::createWithFrame(frame);
        ASSERT_NE(patch, nullptr);
        ASSERT_TRUE(patch->setInsets({5, 2, 5, 2}));
        patch->setContentSize({40, 28});
        patch->setAnchor({0, 0});
        scene()->addChild(patch);
        frames(1);
        const auto& records = engine::Director::shared().drawList().records();
        if (frame == std::string("quarter.png")) {
            ASSERT_EQ(records.size(), 4u);
            EXPECT_EQ(records[0].vertices, quad(20, 26, 35, 14));
            EXPECT_EQ(records[0].texCoords, texels(quad(8, 18, 13, 21)));
            EXPECT_EQ(records[3].vertices, quad(35, 28, 40, 26));
            EXPECT_EQ(records[3].texCoords, texels(quad(13, 16, 18, 18)));
        } else {
            ASSERT_EQ(records.size(), 9u);
            EXPECT_EQ(records[0].vertices, quad(0, 2, 5, 0));
            // Corners (0, 2), (0, 0), (5, 2), (5, 0) of the picture.
            EXPECT_EQ(records[0].texCoords, texels({{10, 16}, {8, 16}, {10, 21}, {8, 21}}));
        }
        patch->removeFromParent();
    }
}

}  // namespace
