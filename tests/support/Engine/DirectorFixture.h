#pragma once
// A fresh engine with a director over a 640 x 960 pixel surface showing a 320 x 480 design
// area, and a frame driver. Tear-down drops every shared instance and expects no engine
// object left alive: whatever a test made must be gone with the engine's holders.

#include <gtest/gtest.h>

#include "engine/app/Director.h"

namespace testing_support {

class DirectorFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    engine::Director& director();
    // A new scene, run as the first one and entered by one frame.
    engine::Scene* runScene();
    // Runs `count` frames of dt; m_frame counts them from 1.
    void frames(int count, float dt = kFrame);

    int m_frame = 0;
};

}  // namespace testing_support
