/*
 * Runs the real game runtime and view manager on a surface of known size, with sound going to a
 * recorder. SetUp installs the recorder and the surface before it initialises the view manager; a
 * test then calls run() once with its first scene and moves on with frames(). The running scene is
 * looked up afresh at each query, so the answers follow scene switches.
 */
#include "FlowStage.h"

#include <fstream>

#include "engine/FileUtils.h"
#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace view_testing {

void FlowStage::SetUp() {
    GameRuntimeFixture::SetUp();
    auto recorder = std::make_unique<engine::RecordingSoundEngine>();
    m_pSound = recorder.get();
    engine::SoundEngine::setShared(std::move(recorder));
    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(640, 960);
    surface->setDesignResolution(320, 480, engine::Surface::Fit::ShowAll);
    engine::Director::shared().setSurface(std::move(surface));
    m_pRuntime = KQGameRuntimeImpl::GetInstance();
    m_pView = KQViewManagerImpl::GetInstance();
    // A failure here is fatal, so the test body is skipped.
    ASSERT_TRUE(m_pView->Initialize());
}

void FlowStage::run(engine::Scene* scene) {
    engine::Director::shared().runFirstScene(scene);
    frames(1);
}

void FlowStage::frames(int count, float dt) {
    for (int index = 0; index < count; ++index) {
        // Counts on across calls, giving a test the total number of frames so far.
        ++m_iFrame;
        engine::Director::shared().mainLoop(dt);
    }
}

GameBaseScene* FlowStage::runningLayer() const {
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) {
        return nullptr;
    }
    // Takes the first matching child; a scene without one gives null, as no scene does.
    for (engine::Node* child : scene->children()) {
        if (auto* layer = dynamic_cast<GameBaseScene*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

std::string FlowStage::runningClass() const {
    const GameBaseScene* layer = runningLayer();
    return layer ? layer->className() : "-";
}

void FlowStage::tap(engine::Point point) {
    engine::TouchDispatcher::shared().began(0, point);
    engine::TouchDispatcher::shared().ended(0, point);
}

std::string FlowStage::writableSceneFile(const std::string& name, const std::string& json) const {
    const std::string path = engine::FileUtils::shared().writablePath() + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << json;
    return path;
}

std::vector<std::string> FlowStage::playedEffects() const {
    std::vector<std::string> played;
    for (const engine::SoundRecord& record : m_pSound->records()) {
        if (record.op == "playEffect") {
            played.push_back(record.path);
        }
    }
    return played;
}

}  // namespace view_testing
