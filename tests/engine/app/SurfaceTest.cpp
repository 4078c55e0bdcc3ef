/*
 * Pins the mapping from frame pixels to design units, where y grows upwards while pixel rows count
 * down from the top. The mapping tests set a frame size, then a design resolution where one is
 * needed, and read the result back.
 */
#include "engine/app/Surface.h"

#include <gtest/gtest.h>

namespace {

struct MappingCase {
    const char* what;
    engine::Size frame;
    engine::Point pixel;
    engine::Point design;
};

TEST(SurfaceTest, ShowAllScalesByTheSmallerRatioCentredAndFlipsY) {
    const MappingCase cases[] = {
        {"exact fit, top left", {640, 960}, {0, 0}, {0, 480}},
        {"exact fit, bottom right", {640, 960}, {640, 960}, {320, 0}},
        {"wider frame: bars left and right", {1000, 960}, {180, 960}, {0, 0}},
        {"taller frame: bars top and bottom", {640, 1160}, {320, 580}, {160, 240}},
    };
    // For the wider frame the ratios are 1000 / 320 = 3.125 and 960 / 480 = 2, so 2 is used. The
    // design then covers 640 pixels across and leaves two bars of 180, which puts pixel x 180 at
    // design x 0.
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Surface surface;
        surface.setFrameSize(c.frame.width, c.frame.height);
        surface.setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
        EXPECT_FLOAT_EQ(surface.scale(), 2);
        const engine::Point design = surface.toDesign(c.pixel);
        EXPECT_FLOAT_EQ(design.x, c.design.x);
        EXPECT_FLOAT_EQ(design.y, c.design.y);
        EXPECT_EQ(surface.visibleSize(), (engine::Size{320, 480}));
        EXPECT_EQ(surface.visibleOrigin(), (engine::Point{0, 0}));
    }
}

TEST(SurfaceTest, BeforeADesignResolutionTheFrameSizeStands) {
    engine::Surface surface;
    surface.setFrameSize(1080, 1920);
    EXPECT_EQ(surface.designSize(), (engine::Size{1080, 1920}));
    // Nothing is scaled here, so the flip shows alone: pixel row 0 is design y 1920.
    EXPECT_EQ(surface.toDesign({0, 0}), (engine::Point{0, 1920}));
}

TEST(SurfaceTest, AnEmptyDesignResolutionAborts) {
    engine::Surface surface;
    EXPECT_DEATH(surface.setDesignResolution(0, 480, engine::Surface::Fit::ShowAll),
                 "engine: Surface::setDesignResolution of 0");
}

}  // namespace
