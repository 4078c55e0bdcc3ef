#pragma once
// The game's way from start to world map on a stage: the game runtime proper over the staged
// demo asset tree (GameRuntimeFixture, its recording parts and social manager), a director
// over a 640 x 960 pixel surface showing 320 x 480, the view manager initialised (view
// configuration, node classes, audio on a recording sound engine) and a frame driver. The
// demo scene files ("Splash.ccbi", "Login.ccbi", "worldmap/CloudMapLayer.ccbi", ...) are
// the game's own; a test writes any other scene file into the writable folder.
//
//   run(GameLoginScene::scene());
//   frames(2);
//   EXPECT_EQ(runningLayer()->className(), "GameLoginScene");

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/RecordingSoundEngine.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Scene.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace view_testing {

class FlowStage : public testing_support::GameRuntimeFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;

    // Runs the scene as the director's first one (entered by the next frame).
    void run(engine::Scene* scene);
    void frames(int count, float dt = kFrame);
    // The game layer of the running scene; null while none.
    GameBaseScene* runningLayer() const;
    std::string runningClass() const;
    // A press and release at the point, in design units.
    static void tap(engine::Point point);
    // A scene file in the writable folder; its absolute path.
    std::string writableSceneFile(const std::string& name, const std::string& json) const;
    std::vector<std::string> playedEffects() const;

    std::shared_ptr<KQGameRuntimeImpl> m_pRuntime;
    std::shared_ptr<KQViewManagerImpl> m_pView;
    engine::RecordingSoundEngine* m_pSound = nullptr;
    int m_iFrame = 0;
};

}  // namespace view_testing
