#pragma once
// FreshEngineFixture with a stage: a director over a 640 x 960 pixel surface showing a
// 320 x 480 design area, a running scene and a frame driver, for suites whose nodes read
// files (sprites, fonts, widgets) and take touches.

#include "engine/nodes/Scene.h"
#include "support/Engine/FreshEngineFixture.h"

namespace testing_support {

class StageFixture : public FreshEngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;

    // The scene, run as the first one and entered by one frame.
    engine::Scene* scene() const { return m_scene; }
    void frames(int count);

private:
    engine::Scene* m_scene = nullptr;
};

}  // namespace testing_support
