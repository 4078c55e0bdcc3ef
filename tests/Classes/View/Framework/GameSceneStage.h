#pragma once
// A stage for the game scene and its layers: the game runtime proper over the demo asset tree
// (GameRuntimeFixture) with a guest bound, a director over a 640 x 960 pixel surface showing a
// 320 x 480 design area, the game's node classes registered, and a bare level presentation
// that the recording view manager hands out.
//
//   GameScene* scene = enter();   // a game scene of demo scene 1, run and entered
//   frames(30);

#include <memory>
#include <string>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/View/Level/KQAnimationViews.h"
#include "Classes/View/Scenes/GameScene.h"
#include "Classes/View/Scenes/LoadingSceneType.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace view_testing {

class GameSceneStage : public testing_support::GameRuntimeFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;

    // A game scene of the demo scene, run by replacing the running scene and entered.
    GameScene* enter(int sceneId = 1, LoadingSceneType type = LOADING_GUEST_LOGIN);
    // Replaces the running scene by an empty one.
    void leave();
    static void frames(int count);
    // The guest has seen a tutorial, so the game starts on the world map and not in level 1.
    void seenATutorial();
    // Whether the parts' journal holds the line.
    bool journalHas(const std::string& line) const;

    std::shared_ptr<KQAnimation> animation = std::make_shared<KQAnimationViews>();
    std::shared_ptr<KQGameRuntimeImpl> runtime;
};

}  // namespace view_testing
