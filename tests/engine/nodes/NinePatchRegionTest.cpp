#include <gtest/gtest.h>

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

}  // namespace
