#pragma once
// The game scene (world map and levels) as the runtime reaches it. Only what the runtime
// calls is declared here; the scene comes with the interface framework.

#include "Classes/View/Framework/GameBaseScene.h"

class GameScene : public GameBaseScene {
public:
    // The ids that mean no scene and no level.
    static constexpr int getInvalidSceneId() { return 0; }
    static constexpr int getInvalidLevelId() { return 0; }

    bool isGameScene() override { return true; }
};
