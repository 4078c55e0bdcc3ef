/*
 * Puts a scene on the shared director after the base fixture's set-up, and steps it by fixed
 * frames.
 */
#include "StageFixture.h"

#include <memory>

#include "engine/app/Director.h"

namespace testing_support {

void StageFixture::SetUp() {
    FreshEngineFixture::SetUp();
    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(640, 960);
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    engine::Director::shared().setSurface(std::move(surface));
    m_scene = engine::Scene::create();
    engine::Director::shared().runFirstScene(m_scene);
    // Without this frame the scene would not yet be entered when the test body starts.
    frames(1);
}

void StageFixture::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Director::shared().mainLoop(kFrame);
    }
}

}  // namespace testing_support
