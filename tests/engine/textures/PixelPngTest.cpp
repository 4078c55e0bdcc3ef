/*
 * Encodes raw RGBA bytes to PNG, decodes them again and compares each pixel, then checks that
 * input not matching the image size ends the program with a message. Comparing decoded pixels
 * leaves the encoder free in how it compresses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/textures/PngEncoder.h"
#include "support/Engine/ImageFiles.h"

namespace {

// Read-back pictures: every pixel kept, rows from the top, wide rows across the encoder's
// output buffer.
TEST(PixelPngTest, ThePixelsComeBackInTheirPlaces) {
    for (const engine::ImageSize size : {engine::ImageSize{3, 2}, engine::ImageSize{5000, 2}}) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < size.width * size.height; ++i) {
            // The first two bytes hold the pixel's index, so a moved pixel shows up: pixel 300
            // becomes 44, 1, 52, 211, each value cut to eight bits.
            rgba.insert(rgba.end(), {std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(7 * i),
                                     std::uint8_t(255 - i)});
        }
        const testing_support::DecodedPng png =
            testing_support::DecodePng(engine::encodePng(size, rgba));
        ASSERT_EQ(png.error, "");
        ASSERT_EQ(png.width, size.width);
        ASSERT_EQ(png.height, size.height);
        for (std::size_t i = 0; i < png.pixels.size(); ++i) {
            const engine::Color4B expected{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2],
                                           rgba[4 * i + 3]};
            ASSERT_EQ(png.pixels[i], expected) << i;
        }
    }
}

TEST(PixelPngTest, PixelsThatDoNotFillTheSizeAbort) {
    // Five pixels make 20 bytes, where 3 x 2 needs 24. In the second call no bytes would match
    // zero pixels, so the size range has to be checked as well.
    const std::vector<std::uint8_t> rgba(4 * 5, 0);
    EXPECT_DEATH(engine::encodePng({3, 2}, rgba),
                 "engine: PNG encoder: 20 bytes for an image of 3x2");
    EXPECT_DEATH(engine::encodePng({0, 2}, {}),
                 "engine: PNG encoder: image size 0x2 outside 1..16384");
}

}  // namespace
