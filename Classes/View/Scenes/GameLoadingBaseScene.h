#pragma once
// The base of the scenes that can change into a loading scene (login, loading and game
// scenes): the cloud layer ("worldmap/CloudMapLayer.ccbi") above everything under the root
// node, to which the cloud operations go.

#include "Classes/View/Scenes/GameBaseScene.h"

class KQGameLoadingLayer;

class GameLoadingBaseScene : public GameBaseScene {
public:
    // The base initialisation, then the cloud layer; false when either fails.
    bool init() override;

    void cloudClose(LoadingSceneType type, int sceneId) override;
    void waitingCloudOpen() override;
    void cloudOpen() override;

    // Null before init.
    KQGameLoadingLayer* getCloudLayer() const { return m_pCloudLayer; }

protected:
    GameLoadingBaseScene() = default;

private:
    KQGameLoadingLayer* m_pCloudLayer = nullptr;
};
