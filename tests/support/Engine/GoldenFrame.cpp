/*
 * Compares a frame with its stored PNG pixel by pixel and turns the share of differing pixels into
 * a pass or a failure. Either way the ".new.png" beside the golden file is brought in line with
 * the result: written on failure, removed on a match.
 */
#include "GoldenFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace testing_support {

namespace {

// Both limits are inclusive: a channel off by 16 still matches and 17 does not; of 640 x 960 =
// 614400 pixels, 3072 may differ.
constexpr int kChannelTolerance = 16;
constexpr double kDifferentShare = 0.005;

// The share of pixels that differ beyond the tolerance; 1 when the sizes differ.
double DifferentShare(const engine::FramePicture& a, const engine::FramePicture& b) {
    // The byte counts must agree too, as the loop indexes both pictures by the size of the first.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        return 1;
    }
    std::size_t different = 0;
    for (std::size_t pixel = 0; pixel < a.rgba.size(); pixel += 4) {
        for (std::size_t channel = 0; channel < 4; ++channel) {
            if (std::abs(a.rgba[pixel + channel] - b.rgba[pixel + channel]) > kChannelTolerance) {
                ++different;
                // One channel is enough; going on would count the same pixel up to four times.
                break;
            }
        }
    }
    return static_cast<double>(different) / static_cast<double>(a.rgba.size() / 4);
}

}  // namespace

void ExpectGoldenFrame(const engine::FramePicture& frame, const std::string& directory,
                       const std::string& name) {
    const std::string golden = directory + "/" + name + ".png";
    const std::string changed = directory + "/" + name + ".new.png";
    const std::optional<engine::FramePicture> expected = engine::FramePicture::load(golden);
    // A golden file that cannot be loaded counts as wholly different, so the frame is saved and
    // reported at 100%.
    const double share = expected ? DifferentShare(frame, *expected) : 1;
    if (share > kDifferentShare) {
        frame.save(changed);
        ADD_FAILURE() << name << ": " << share * 100 << "% of the pixels differ from " << golden
                      << "; the frame is in " << changed;
    } else {
        // Removing a file that does not exist is no error, so the usual case needs no check.
        std::filesystem::remove(changed);
    }
}

}  // namespace testing_support
