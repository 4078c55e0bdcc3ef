#pragma once
// A level on the screen of a game scene: a level runtime over the fake runtime
// (LevelRuntimeFixture), the engine over the staged demo assets with the game's node classes,
// a game scene layer that is the runtime's current scene, a board view and the presentation
// on the views, which the fake view manager hands out. The tutorial manager says whether a
// tutorial runs and keeps the overlay's taps.
//
//   startLevel(PlainLevel(6));     // the level shown, the presentation waiting for input
//   KQItemLayer* bar = load<KQItemLayer>("ItemLayer.ccbi");
//   frames(60);

#include <memory>
#include <string>

#include "Classes/View/Level/KQAnimationViews.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "engine/Rc.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/QuietScene.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace testing_support {

// A game scene layer without waiting layer or clouds, made and initialised.
class LevelScene : public QuietScene<> {
public:
    static LevelScene* create();
};

// The tutorial manager's answers: whether a tutorial runs; the overlay's taps counted.
class OverlayIntroManager : public FakeIntroManager {
public:
    using FakeIntroManager::FakeIntroManager;
    bool Tap() override {
        ++taps;
        return introActive;
    }
    int taps = 0;
};

class LevelViewsStage : public LevelRuntimeFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    // The level shown and played up to waiting for input.
    void startLevel(const KQLevelData& data);
    // Frames of the presentation and of the engine (actions, timelines, drawing).
    void frames(int count);
    // The file under the scene's root as a dialog of the class (fatal when it is not).
    template <class Dialog>
    Dialog* load(const std::string& file) {
        auto* dialog = dynamic_cast<Dialog*>(m_pLevelScene->loadFromFile(file));
        EXPECT_NE(dialog, nullptr) << file;
        return dialog;
    }

    // Set before SetUp: the rows of the item table (a JSON array), and so the level's boosters.
    std::string itemRows;
    std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
    std::shared_ptr<FakeViewManager> viewManager = std::make_shared<FakeViewManager>(journal);
    std::shared_ptr<OverlayIntroManager> intro = std::make_shared<OverlayIntroManager>(journal);
    std::shared_ptr<KQAnimationViews> animation = std::make_shared<KQAnimationViews>();
    engine::Scene* m_pStage = nullptr;
    engine::Rc<LevelScene> m_pLevelScene;
    KQMapLayer* map = nullptr;
};

}  // namespace testing_support
