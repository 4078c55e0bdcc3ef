#include "engine/textures/PngEncoder.h"

#include <gtest/gtest.h>

namespace {

// The encoder's output itself is read back through RenderTexture::saveToFile's suite.
TEST(PngEncoderTest, SizesOutsideTheImageRangeAbort) {
    EXPECT_DEATH(engine::encodeSolidPng({0, 4}, {}),
                 "engine: PNG encoder: image size 0x4 outside 1..16384");
    EXPECT_DEATH(engine::encodeSolidPng({4, 16385}, {}),
                 "engine: PNG encoder: image size 4x16385 outside 1..16384");
}

}  // namespace
