/*
 * Shows the opening picture and prepares its successor behind it. init loads the picture and
 * enables the update; update then counts frames and seconds separately, builds the login scene by
 * frame and switches by time, so both conditions must be met.
 */
#include "GameSplash.h"

#include "Classes/View/Scenes/GameLoginScene.h"
#include "Classes/View/Scenes/KQSceneOf.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/SceneReader.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

void notCalled(const char* operation) {
    QorLog(2, "GameSplash::%s should not be called, figure it out", operation);
}

}  // namespace

engine::Scene* GameSplash::scene() {
    return KQSceneOf(create(), "GameSplash::scene: can not create a scene",
                     "GameSplash::scene: can not create the game splash");
}

GameSplash* GameSplash::create() {
    auto* layer = new GameSplash();
    return layer->doAfterCreate() ? layer : (layer->release(), nullptr);
}

GameSplash::GameSplash() {
    QorLog("scene_log: the game splash scene is constructing.");
}

GameSplash::~GameSplash() {
    QorLog("scene_log: the game splash scene is destructing.");
}

bool GameSplash::init() {
    if (!GameBaseScene::init()) {
        QorLog(2, "GameSplash::init: the base scene failed to initialize");
        return false;
    }
    engine::SceneReader reader;
    engine::Node* picture = reader.readFile(kFileName, this, contentSize());
    if (!picture) {
        QorLog(2, "%s load failed", kFileName);
        QorLog(2, "failed to initialize the ui of the game splash scene");
        return false;
    }
    // The update is enabled only after the picture is in place, so a failed load never starts the
    // counting.
    addChild(picture);
    enableUpdate();
    return true;
}

void GameSplash::update(float dt) {
    ++m_iFrames;
    m_fElapsed += dt;
    // Equality makes this happen once. With frames of 0.5 s the scene is built at 1.5 s, 2.0 s
    // isn't yet past the minimum, and the fifth frame at 2.5 s switches. With frames of 1 s, the
    // third frame builds and switches in the same call.
    if (m_iFrames == kLoginSceneFrame) {
        engine::Scene* login = GameLoginScene::scene();
        QOR_REQUIRE(login != nullptr, "can not create the game login scene.");
        // The member holds a reference across the frames between building and switching.
        m_pLoginScene = engine::Rc<engine::Scene>(login);
    }
    if (m_fElapsed > kMinSeconds && m_pLoginScene) {
        engine::Director::shared().replaceScene(m_pLoginScene.get());
        // Clearing the pointer fails the test above from now on, so a further update can't replace
        // the scene twice.
        m_pLoginScene = nullptr;
    }
}

bool GameSplash::isWaitingLayerShowing() {
    notCalled("isWaitingLayerShowing");
    return false;
}

void GameSplash::showWaitingLayer() {
    notCalled("showWaitingLayer");
}

void GameSplash::hideWaitingLayer() {
    notCalled("hideWaitingLayer");
}

void GameSplash::updateWaitingLayer(float) {
    notCalled("updateWaitingLayer");
}

void GameSplash::cloudClose(LoadingSceneType, int) {
    notCalled("cloudClose");
}

void GameSplash::waitingCloudOpen() {
    notCalled("waitingCloudOpen");
}

void GameSplash::cloudOpen() {
    notCalled("cloudOpen");
}
