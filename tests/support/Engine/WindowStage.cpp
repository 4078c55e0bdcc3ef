/*
 * Gives each test a real engine window and lets it check single pixels read back through the
 * window's driver.
 */
#include "WindowStage.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

void WindowStage::SetUp() {
    StageFixture::SetUp();
    std::string error;
    m_window = engine::Window::open(kWidth, kHeight, false, error);
    if (!m_window) {
        GTEST_SKIP() << "no window here: " << error;
    }
}

void WindowStage::TearDown() {
    // GoogleTest runs TearDown even after a skipped SetUp, so m_window may be null here; reset
    // accepts that.
    m_window.reset();
    StageFixture::TearDown();
}

std::array<std::uint8_t, 4> WindowStage::pixelAt(int x, int y) {
    const std::vector<std::uint8_t> pixel = m_window->driver().readPixels(x, y, 1, 1);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

}  // namespace testing_support
