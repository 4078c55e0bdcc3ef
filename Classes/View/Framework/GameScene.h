#pragma once
// The game scene (world map and levels); it grows with the interface framework.

#include "Classes/MatchKernel/Runtime/Levels/KQSceneLevelRanges.h"
#include "Classes/View/Framework/GameBaseScene.h"

class GameScene : public GameBaseScene {
public:
    // The ids that mean no scene and no level.
    static constexpr int getInvalidSceneId() { return KQSceneLevelRanges::kInvalidSceneId; }
    static constexpr int getInvalidLevelId() { return KQSceneLevelRanges::kInvalidLevelId; }

    bool isGameScene() override { return true; }
};
