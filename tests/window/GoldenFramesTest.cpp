// Fixed frames of a scripted run drawn by Mesa's software renderer, against PNG files under
// data/: the login dialog, the world map and a board in play. A frame counts as the same
// when at most 0.5% of its pixels differ by more than 16 in a channel; a changed or missing
// frame is written beside the golden one as NAME.new.png for review (copy it over the old
// one once it looks right).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "apps/play/PlayRunner.h"
#include "apps/play/PlayScript.h"
#include "engine/window/Window.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 480;
constexpr int kChannelTolerance = 16;
constexpr double kDifferentShare = 0.005;

// The share of pixels that differ beyond the tolerance; 1 when the sizes differ.
double DifferentShare(const engine::FramePicture& a, const engine::FramePicture& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        return 1;
    }
    std::size_t different = 0;
    for (std::size_t pixel = 0; pixel < a.rgba.size(); pixel += 4) {
        for (std::size_t channel = 0; channel < 4; ++channel) {
            if (std::abs(a.rgba[pixel + channel] - b.rgba[pixel + channel]) > kChannelTolerance) {
                ++different;
                break;
            }
        }
    }
    return static_cast<double>(different) / static_cast<double>(a.rgba.size() / 4);
}

class GoldenFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_window = engine::Window::open(kWidth, kHeight, false, error);
        if (!m_window) {
            GTEST_SKIP() << "no window here: " << error;
        }
        // The frames stay in the back buffer, unshown, to be read back.
        m_runner.SetFrameHook([this] { return m_window->pumpEvents(); });
        ASSERT_TRUE(
            m_runner.Start(KQ_DEMO_ASSET_ROOT, m_dir.file("writable"), kWidth, kHeight, 1, error))
            << error;
    }
    void TearDown() override {
        if (m_window) {
            m_runner.Stop();
            m_window.reset();
        }
    }

    void Play(const std::string& script) {
        std::string error;
        const auto commands = ParsePlayScript(script, error);
        ASSERT_TRUE(commands) << error;
        ASSERT_TRUE(m_runner.Run(*commands, error)) << error;
    }

    void ExpectFrame(const std::string& name) {
        const std::string golden = std::string(KQ_WINDOW_TEST_DATA) + "/" + name + ".png";
        const std::string changed = std::string(KQ_WINDOW_TEST_DATA) + "/" + name + ".new.png";
        const engine::FramePicture frame = m_window->readFrame();
        const std::optional<engine::FramePicture> expected = engine::FramePicture::load(golden);
        const double share = expected ? DifferentShare(frame, *expected) : 1;
        if (share > kDifferentShare) {
            frame.save(changed);
            ADD_FAILURE() << name << ": " << share * 100 << "% of the pixels differ from " << golden
                          << "; the frame is in " << changed;
        } else {
            std::filesystem::remove(changed);
        }
    }

    testing_support::TempDir m_dir;
    std::ostringstream m_lines;
    PlayRunner m_runner{m_lines};
    std::unique_ptr<engine::Window> m_window;
};

TEST_F(GoldenFramesTest, TheLoginDialogTheMapAndABoardInPlayDrawAsBefore) {
    Play("until dialog Login.ccbi 360\nwait 30\n");
    ExpectFrame("login");
    Play("tap 160 140\nuntil scene GameScene 420\nwait 60\n");
    ExpectFrame("map");
    Play("start-level 1\nwait 240\n");
    ExpectFrame("board");
}

}  // namespace
