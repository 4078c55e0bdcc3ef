#pragma once
// StageFixture on a real GLES 2 context: a hidden 640 x 960 window opened after the stage is
// set and closed before it is torn down. A machine without a display or EGL skips the test,
// naming the reason.

#include <memory>

#include "engine/window/Window.h"
#include "support/Engine/StageFixture.h"

namespace testing_support {

class WindowStage : public StageFixture {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    void SetUp() override;
    void TearDown() override;

    engine::Window& window() { return *m_window; }
    // The window's pixel at (x, y) from the bottom left, RGBA, of the frame last drawn.
    std::array<std::uint8_t, 4> pixelAt(int x, int y);

private:
    std::unique_ptr<engine::Window> m_window;
};

}  // namespace testing_support
