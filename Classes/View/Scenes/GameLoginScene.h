#pragma once
// The login scene: the login dialog ("Login.ccbi") pushed when the enter transition has
// finished, with the clouds of the loading base for the way to the loading scene. Its
// per-frame work: audio, node cache, runtime. It has no waiting layer (those operations do
// nothing and report false). The back key reaches the login dialog.

#include "Classes/View/Scenes/GameLoadingBaseScene.h"

namespace engine {
class Scene;
}

class GameLoginScene : public GameLoadingBaseScene {
public:
    static constexpr const char* kLoginFile = "Login.ccbi";

    // An engine scene holding a new login scene; null (logged) on failure.
    static engine::Scene* scene();
    static GameLoginScene* create();
    ~GameLoginScene() override;
    std::string className() const override { return "GameLoginScene"; }

    bool init() override;
    void update(float dt) override;
    void onEnterFinished() override;

    bool isWaitingLayerShowing() override { return false; }
    void showWaitingLayer() override {}
    void hideWaitingLayer() override {}
    void updateWaitingLayer(float) override {}

private:
    GameLoginScene();
};
