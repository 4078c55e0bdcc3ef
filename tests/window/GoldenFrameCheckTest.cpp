// The golden-frame check itself: its stated tolerance (16 a channel on all but 0.5% of the
// pixels), and the changed frame written beside the golden one.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/Engine/GoldenFrame.h"
#include "support/TempDir.h"

namespace {

using engine::FramePicture;

// 20 x 20 pixels, each a colour of its own: 0.5% of them is 2.
FramePicture Picture() {
    FramePicture picture{20, 20, {}};
    for (int pixel = 0; pixel < 400; ++pixel) {
        // Red runs from 20 to 219, so moving it up by 17 gives at most 236 and the byte never
        // wraps. It repeats after 200 pixels, where green tells the two apart: pixel 5 is (25, 2)
        // and pixel 205 is (25, 102).
        picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(pixel % 200 + 20),
                                                 static_cast<std::uint8_t>(pixel / 2), 100, 255});
    }
    return picture;
}

// Moves the first `pixels` pixels' red channel up by `by`.
std::function<void(FramePicture&)> Redder(int pixels, int by) {
    // Both numbers are captured by value, since the function is called after Redder has returned.
    // The picture must hold at least `pixels` pixels, as the index isn't checked.
    return [pixels, by](FramePicture& picture) {
        for (int pixel = 0; pixel < pixels; ++pixel) {
            picture.rgba[static_cast<std::size_t>(pixel) * 4] += static_cast<std::uint8_t>(by);
        }
    };
}

TEST(GoldenFrameCheckTest, AFrameWithinTheToleranceMatchesAndAChangedOneIsWrittenBeside) {
    // The cases stand on either side of both limits: 16 off passes on all 400 pixels, while 17 off
    // passes on 2 (exactly 0.5%) and fails on 3 (0.75%).
    const struct {
        const char* what;
        std::function<void(FramePicture&)> change;
        bool same;
    } cases[] = {
        {"the same", [](FramePicture&) {}, true},
        {"every pixel 16 off", Redder(400, 16), true},
        {"0.5% of the pixels 17 off", Redder(2, 17), true},
        {"more than 0.5% 17 off", Redder(3, 17), false},
        {"another size",
         [](FramePicture& picture) {
             picture.height = 19;
             // 19 rows of 20 pixels at 4 bytes each, so that the bytes still agree with the stated
             // size.
             picture.rgba.resize(19 * 80);
         },
         false},
    };
    for (const auto& test : cases) {
        testing_support::TempDir dir;
        ASSERT_TRUE(Picture().save(dir.file("shot.png")));
        // A leftover from an earlier run: a match has to remove it, and a mismatch has to replace
        // it with the frame just compared.
        dir.write("shot.new.png", "stale");
        FramePicture frame = Picture();
        test.change(frame);
        if (test.same) {
            testing_support::ExpectGoldenFrame(frame, dir.path().string(), "shot");
            EXPECT_FALSE(std::filesystem::exists(dir.file("shot.new.png"))) << test.what;
            continue;
        }
        EXPECT_NONFATAL_FAILURE(
            testing_support::ExpectGoldenFrame(frame, dir.path().string(), "shot"),
            "of the pixels differ from");
        const std::optional<FramePicture> written = FramePicture::load(dir.file("shot.new.png"));
        ASSERT_TRUE(written) << test.what;
        EXPECT_EQ(written->rgba, frame.rgba) << test.what;
    }
}

TEST(GoldenFrameCheckTest, AMissingGoldenFrameFailsAndTheFrameIsWrittenForReview) {
    testing_support::TempDir dir;
    // The folder is empty, so there is no golden frame to load, and that counts as every pixel
    // differing.
    EXPECT_NONFATAL_FAILURE(
        testing_support::ExpectGoldenFrame(Picture(), dir.path().string(), "new"),
        "100% of the pixels differ");
    const std::optional<FramePicture> written = FramePicture::load(dir.file("new.new.png"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->rgba, Picture().rgba);
}

}  // namespace
