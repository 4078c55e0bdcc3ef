/*
 * Checks how a nine-patch node cuts its picture into drawn pieces and which insets it accepts.
 * Geometry is judged from what was drawn: a patch joins the stage for one frame and the director's
 * draw records are turned back into rectangles. Refused input is judged by the return value, the
 * number of log lines and the state left behind.
 */
#include "engine/nodes/NinePatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/textures/FrameCache.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"

namespace {

using engine::NinePatch;
using engine::Rect;
using engine::Size;

class NinePatchTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        asset("panel.png", testing_support::PngHeader({.width = 30, .height = 20}));
        asset("ui.png", testing_support::PngHeader({.width = 64, .height = 64}));
        asset("ui.plist", R"({"frames": {"box.png": {"rect": [0, 0, 10, 10],
                                                     "originalSize": [12, 14]}}})");
        ASSERT_TRUE(engine::FrameCache::shared().addFrames("ui.plist", "ui.png"));
    }

    // The drawn pieces as rectangles in world units, in draw order.
    std::vector<Rect> pieces(NinePatch* patch) {
        // With the anchor in the corner and the position left alone, world units equal the patch's
        // own units, so the expected pieces can start at {0, 0}.
        patch->setAnchor({0, 0});
        scene()->addChild(patch);
        frames(1);
        std::vector<Rect> rects;
        for (const engine::DrawRecord& r : engine::Director::shared().drawList().records()) {
            EXPECT_EQ(r.kind, "ninePatch");
            // Vertex 1 is the lower left corner and vertex 2 the upper right, so their difference
            // is the size: {10, 5} and {90, 35} give 80 by 30.
            rects.push_back(
                {r.vertices[1],
                 {r.vertices[2].x - r.vertices[1].x, r.vertices[2].y - r.vertices[1].y}});
        }
        // Without this the next case of the same test would find this patch's pieces among its own
        // records.
        patch->removeFromParent();
        return rects;
    }
};

TEST_F(NinePatchTest, ThePreferredSizeIsTheContentSizeAndTheOriginalStays) {
    NinePatch* patch = NinePatch::create("panel.png");
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->originalSize(), (Size{30, 20}));
    EXPECT_EQ(patch->preferredSize(), (Size{30, 20}));
    patch->setPreferredSize({200, 80});
    EXPECT_EQ(patch->contentSize(), (Size{200, 80}));
    EXPECT_EQ(patch->originalSize(), (Size{30, 20}));

    NinePatch* framed = NinePatch::createWithFrame("box.png");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->originalSize(), (Size{12, 14}));

    testing_support::EngineLogCapture log;
    EXPECT_EQ(NinePatch::create("none.png"), nullptr);
    EXPECT_EQ(NinePatch::createWithFrame("none.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(NinePatchTest, CornersKeepTheirSizeEdgesAndCentreStretch) {
    // Pieces are listed left to right, bottom row first. Insets of 10 on both sides of a width of
    // 100 leave 80 for the middle column. On a width of 10 the same insets ask for 20, so each is
    // halved to 5; the centre then has no width and no piece is drawn for it.
    const struct {
        const char* what;
        engine::Insets insets;
        Size preferred;
        std::vector<Rect> pieces;
    } cases[] = {
        {"no insets: one stretched piece", {}, {100, 40}, {{{0, 0}, {100, 40}}}},
        {"all four",
         {10, 5, 10, 5},
         {100, 40},
         {{{0, 0}, {10, 5}},
          {{10, 0}, {80, 5}},
          {{90, 0}, {10, 5}},
          {{0, 5}, {10, 30}},
          {{10, 5}, {80, 30}},
          {{90, 5}, {10, 30}},
          {{0, 35}, {10, 5}},
          {{10, 35}, {80, 5}},
          {{90, 35}, {10, 5}}}},
        {"left and right only",
         {8, 0, 4, 0},
         {50, 10},
         {{{0, 0}, {8, 10}}, {{8, 0}, {38, 10}}, {{46, 0}, {4, 10}}}},
        {"smaller than the insets: corners shrink alike",
         {10, 0, 10, 0},
         {10, 20},
         {{{0, 0}, {5, 20}}, {{5, 0}, {5, 20}}}},
    };
    for (const auto& c : cases) {
        NinePatch* patch = NinePatch::create("panel.png");
        ASSERT_TRUE(patch->setInsets(c.insets)) << c.what;
        patch->setPreferredSize(c.preferred);
        EXPECT_EQ(pieces(patch), c.pieces) << c.what;
    }
}

TEST_F(NinePatchTest, InsetsThatDoNotFitAreRefusedAndTheOldOnesKept) {
    NinePatch* patch = NinePatch::create("panel.png");
    ASSERT_TRUE(patch->setInsets({5, 5, 5, 5}));
    testing_support::EngineLogCapture log;
    EXPECT_FALSE(patch->setInsets({20, 0, 11, 0}));
    EXPECT_FALSE(patch->setInsets({0, 15, 0, 6}));
    EXPECT_FALSE(patch->setInsets({-1, 0, 0, 0}));
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(patch->insets().left, 5);
    EXPECT_EQ(patch->insets().top, 5);
}

}  // namespace
