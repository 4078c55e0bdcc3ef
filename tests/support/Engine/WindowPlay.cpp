/*
 * Ties the script runner to a real window: SetUp opens it and starts the game, and each script is
 * parsed whole before any command runs.
 */
#include "WindowPlay.h"

#include "apps/play/PlayScript.h"

namespace testing_support {

void WindowPlay::SetUp() {
    std::string error;
    m_window = engine::Window::open(kWidth, kHeight, false, error);
    if (!m_window) {
        GTEST_SKIP() << "no window here: " << error;
    }
    m_runner.SetFrameHook([this] { return m_window->pumpEvents(); });
    ASSERT_TRUE(
        m_runner.Start(KQ_DEMO_ASSET_ROOT, m_dir.file("writable"), kWidth, kHeight, 1, error))
        << error;
}

void WindowPlay::TearDown() {
    // TearDown also runs after a skipped SetUp, when there is no window and the runner was not
    // started.
    if (m_window) {
        // The frame hook uses the window, so the runner stops first.
        m_runner.Stop();
        m_window.reset();
    }
}

void WindowPlay::Play(const std::string& script) {
    std::string error;
    ASSERT_TRUE(TryPlay(script, error)) << error << "\n" << lines();
}

bool WindowPlay::TryPlay(const std::string& script, std::string& error) {
    const auto commands = ParsePlayScript(script, error);
    EXPECT_TRUE(commands) << error;
    return commands && m_runner.Run(*commands, error);
}

}  // namespace testing_support
