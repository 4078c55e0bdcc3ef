#pragma once
// The splash scene: the opening picture ("Splash.ccbi") for at least two seconds, while the
// login scene is built on the third frame; once both hold, the login scene replaces it. It
// has no waiting layer and no clouds: those operations only log that they were called.

#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/Rc.h"

namespace engine {
class Scene;
}

class GameSplash : public GameBaseScene {
public:
    static constexpr const char* kFileName = "Splash.ccbi";
    // The frame on which the login scene is built, and the shortest showing in seconds.
    static constexpr int kLoginSceneFrame = 3;
    static constexpr float kMinSeconds = 2.0f;

    // An engine scene holding a new splash; null (logged) on failure.
    static engine::Scene* scene();
    static GameSplash* create();
    ~GameSplash() override;
    std::string className() const override { return "GameSplash"; }

    bool init() override;
    // Counts frames and time; builds and later runs the login scene.
    void update(float dt) override;

    bool isWaitingLayerShowing() override;
    void showWaitingLayer() override;
    void hideWaitingLayer() override;
    void updateWaitingLayer(float seconds) override;
    void cloudClose(LoadingSceneType type, int sceneId) override;
    void waitingCloudOpen() override;
    void cloudOpen() override;

private:
    GameSplash();

    int m_iFrames = 0;
    float m_fElapsed = 0;
    engine::Rc<engine::Scene> m_pLoginScene;
};
