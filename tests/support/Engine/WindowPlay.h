#pragma once
// kq_play's runner in process on a hidden 320 x 480 window (one pixel a design unit): the
// game launched on the demo tree, each frame followed by the window's input handed to the
// engine; the frames stay in the back buffer, unshown, to be read back. A machine without a
// display or EGL skips the test, naming the reason.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "apps/play/PlayRunner.h"
#include "engine/window/Window.h"
#include "support/TempDir.h"

namespace testing_support {

class WindowPlay : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 480;

    void SetUp() override;
    void TearDown() override;

    // Runs the script's commands; a refused script or a failed command fails the test.
    void Play(const std::string& script);
    // Runs the script's commands (a refused script fails the test); false with the reason
    // when a command failed.
    bool TryPlay(const std::string& script, std::string& error);
    engine::Window& window() { return *m_window; }
    // The frame lines printed so far.
    std::string lines() const { return m_lines.str(); }

private:
    TempDir m_dir;
    std::ostringstream m_lines;
    PlayRunner m_runner{m_lines};
    std::unique_ptr<engine::Window> m_window;
};

}  // namespace testing_support
