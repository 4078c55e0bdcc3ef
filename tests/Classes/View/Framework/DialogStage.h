#pragma once
// A stage for scene-file dialogs: the engine with a 320 x 480 design area and a running
// scene, the localisation and the audio manager over a data package (sounds "button",
// "window" and "star" on a recording sound engine), a runtime whose current scene is a
// StackScene and whose tutorial manager records what it hears, and the test dialog classes
// registered with the shared loader library. Scene files go into the asset tree.
//
//   KQCCBDialog* dialog = load("Sample.ccbi");
//   frames(30);

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/Rc.h"
#include "engine/RecordingSoundEngine.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/LoaderRegistry.h"
#include "support/Data/LocalizationFixture.h"
#include "support/Runtime/FakeGameRuntime.h"

namespace view_testing {

// A dialog class that records its hooks ("AfterCreate", "OnLoad", "OnPushStack", ...) and
// its end ("destroyed") in a shared journal, with "OnEnableInput 1" / "OnEnableInput 0",
// each after its file name.
class RecordingDialog : public KQCCBDialog {
public:
    static RecordingDialog* create();
    ~RecordingDialog() override { record("destroyed"); }
    std::string className() const override { return "RecordingDialog"; }

    void OnPushStack() override { record("OnPushStack"); }
    void OnResumeTop() override { record("OnResumeTop"); }
    void OnPopStack() override { record("OnPopStack"); }
    void OnFriendChanged() override { record("OnFriendChanged"); }
    void OnLoginSuccess() override { record("OnLoginSuccess"); }
    void OnUserDataSynchronized() override { record("OnUserDataSynchronized"); }
    // "AfterCreate <title>" with the text of the member "m_pTitle" when there is one.
    void AfterCreate() override;
    void OnLoad() override { record("OnLoad"); }
    void OnEnableInput(bool enable) override;

    static std::vector<std::string>& journal();
    // Set before a load: the next dialogs set the remove flag in their constructor, or in
    // AfterCreate (too late for the set-up).
    static bool removeInConstructor;
    static bool removeInAfterCreate;

protected:
    RecordingDialog();

private:
    void record(const std::string& what) const;
};

// A game scene layer whose waiting layer is a flag.
class StackScene : public GameBaseScene {
public:
    static StackScene* create();

    bool isWaitingLayerShowing() override { return waiting; }
    void showWaitingLayer() override { waiting = true; }
    void hideWaitingLayer() override { waiting = false; }
    void updateWaitingLayer(float) override {}
    void cloudClose(LoadingSceneType, int) override {}
    void waitingCloudOpen() override {}
    void cloudOpen() override {}

    bool waiting = false;
};

class RecordingIntroManager : public KQIntroManager {
public:
    bool Init(std::shared_ptr<KQIntroductionTable>, std::shared_ptr<KQUserData>) override {
        return true;
    }
    bool IsIntroShowed() const override { return false; }
    void CancelIntroduction() override {}
    bool HasEnterWorldMap() const override { return false; }
    bool CanPopupDialog() const override { return popupAllowed; }
    bool CanSwitchCell(const KQCELLINDEX&, const KQCELLINDEX&) const override { return true; }
    bool CanTapItem(const KQCELLINDEX&) const override { return true; }
    bool SwitchCell(const KQCELLINDEX&, const KQCELLINDEX&) override { return false; }
    bool PressButton(const std::string& buttonName) override;
    bool OnDialogShow(const std::string& dialogName) override;
    bool OnStepChanged(int) override { return false; }
    bool TapItem(const KQCELLINDEX&) override { return false; }
    bool Tap() override { return false; }

    std::vector<std::string> heard;
    bool popupAllowed = true;
};

// The loader of a dialog class, which it creates by its create().
template <class T>
class DialogLoader : public engine::LayerKindLoader {
public:
    engine::Node* createNode() override { return T::create(); }
};

// A scene file whose root is of the class, with an auto-play "Appear" (0.5 s, scaling the
// root from 0.5 to 1) and a "Disappear" (0.25 s).
std::string DialogScene(const std::string& className);
// A press and release at the point, in design units.
void Tap(engine::Point point);

class DialogStage : public testing_support::LocalizationFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A scene file "<name>" in the asset tree; more package texts (the locale) for SetUp.
    void sceneFile(const std::string& name, const std::string& json) const;
    // A file of the game's staged asset tree, copied into the test's (under another name).
    void copyGameAsset(const std::string& name, const std::string& copyName = "") const;
    template <class T>
    static void registerDialogClass(const std::string& className) {
        engine::LoaderRegistry::shared().add(className, engine::autoreleased(new DialogLoader<T>));
    }
    // The base scene's load under its root node.
    KQCCBDialog* load(const std::string& path) { return m_pStack->loadFromFile(path); }
    // Replaces the running scene by an empty one, as when the game switches scenes; the game
    // scene layer stays alive, finalised.
    void leave();
    void frames(int count);
    // The sounds the recording engine played ("playEffect" records), by writable file.
    std::vector<std::string> playedEffects() const;
    std::string soundFile(const std::string& name) const;

    // Texts for "tables/locale/<language>.json", installed by SetUp.
    std::vector<std::pair<std::string, std::string>> m_vGerman;
    // More package entries (tables) for SetUp, by entry name.
    std::map<std::string, std::string> m_mPackageEntries;

    engine::RecordingSoundEngine* m_pSound = nullptr;
    engine::Scene* m_pScene = nullptr;
    // Entered, and the runtime's current scene.
    engine::Rc<StackScene> m_pStack;
    std::shared_ptr<RecordingIntroManager> m_pIntro = std::make_shared<RecordingIntroManager>();
    std::unique_ptr<testing_support::FakeGameRuntimeScope> m_pRuntime;
};

}  // namespace view_testing
