/*
 * Brackets each test with a purge and a count of live engine objects, and in between drives the
 * director by hand, one main-loop pass per frame.
 */
#include "DirectorFixture.h"

#include <memory>

#include "engine/EngineReset.h"
#include "engine/Object.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"

namespace testing_support {

void DirectorFixture::SetUp() {
    engine::purgeSharedForTests();
    // Leftovers stop the test here, so they are not blamed on it in TearDown.
    ASSERT_EQ(engine::liveObjectCount(), 0u) << "an earlier test left engine objects alive";
    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(640, 960);
    // Both axes scale by 2 (640 / 320, 960 / 480), so the design area fills the surface without
    // bars.
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    director().setSurface(std::move(surface));
}

void DirectorFixture::TearDown() {
    engine::purgeSharedForTests();
    EXPECT_EQ(engine::liveObjectCount(), 0u) << "engine objects alive after the reset";
}

engine::Director& DirectorFixture::director() {
    return engine::Director::shared();
}

engine::Scene* DirectorFixture::runScene() {
    engine::Scene* scene = engine::Scene::create();
    director().runFirstScene(scene);
    frames(1);
    return scene;
}

void DirectorFixture::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        // Counted before the loop runs, so code called within the first frame sees 1.
        ++m_frame;
        director().mainLoop(dt);
    }
}

}  // namespace testing_support
