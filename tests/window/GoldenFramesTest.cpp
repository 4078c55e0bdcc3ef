// Fixed frames of a scripted run drawn by Mesa's software renderer, against PNG files under
// data/ (compared as support/Engine/GoldenFrame says): the login dialog, the world map and a
// board in play.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "apps/play/PlayRunner.h"
#include "apps/play/PlayScript.h"
#include "engine/window/Window.h"
#include "support/Engine/GoldenFrame.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 480;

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
        testing_support::ExpectGoldenFrame(m_window->readFrame(), KQ_WINDOW_TEST_DATA, name);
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
