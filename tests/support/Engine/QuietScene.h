#pragma once
// A scene for suites that only need a current scene: its waiting layer and cloud transitions
// do nothing, and it opens no dialogs (the runtime's pushes and pop-ups are dropped).
//
//   testing_support::QuietScene<GameScene> scene;
//   runtime->SetCurrentScene(&scene);

#include "Classes/View/Scenes/GameBaseScene.h"

namespace testing_support {

template <class Base = GameBaseScene>
class QuietScene : public Base {
public:
    bool isWaitingLayerShowing() override { return false; }
    void showWaitingLayer() override {}
    void hideWaitingLayer() override {}
    void updateWaitingLayer(float) override {}
    void cloudClose(LoadingSceneType, int) override {}
    void waitingCloudOpen() override {}
    void cloudOpen() override {}
    void pushDialogInParentOf(const char*, KQWorldMapLayerBase*) override {}
    KQCCBDialog* tryPopup(const char*) override { return nullptr; }
};

}  // namespace testing_support
