#pragma once
// A stage for scene-file dialogs: the engine with a 320 x 480 design area and a running
// scene, the localisation and the audio manager over a data package (sounds "button",
// "window" and "star" on a recording sound engine), a runtime whose current scene is a
// StackScene and whose tutorial manager records what it hears, and the test dialog classes
// registered with the shared loader library. Scene files go into the asset tree.
//
//   KQCCBDialog* dialog = load("Sample.ccbi");
//   frames(30);

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/KQIntroManager.h"
#include "Classes/View/Framework/GameBaseScene.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "engine/RecordingSoundEngine.h"
#include "engine/Rc.h"
#include "engine/nodes/Scene.h"
#include "support/FakeGameRuntime.h"
#include "support/LocalizationFixture.h"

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

// The base scene as dialogs reach it: a stack, a cache in caching order, a waiting flag.
class StackScene : public GameBaseScene {
public:
    void pushDialogInParentOf(const char*, KQWorldMapLayerBase*) override {}
    void tryPopup(const char*) override {}
    bool isWaitingLayerShowing() override { return waiting; }
    KQCCBDialog* getTopDialog() override;
    bool isInActiveStack(KQCCBDialog* dialog) override;
    KQCCBDialog* popDialog() override;
    void removeCachedDialog(const std::string& path) override;
    void visitAllCcbDialog(void (KQCCBDialog::*operation)()) override;

    // With the hooks of a push.
    void push(KQCCBDialog* dialog);
    KQCCBDialog* cached(const std::string& path) const;

    bool waiting = false;
    std::vector<KQCCBDialog*> stack;
    std::vector<std::pair<std::string, engine::Rc<KQCCBDialog>>> cache;
};

class RecordingIntroManager : public KQIntroManager {
public:
    bool Init(std::shared_ptr<KQIntroductionTable>, std::shared_ptr<KQUserData>) override {
        return true;
    }
    void CancelIntroduction() override {}
    bool HasEnterWorldMap() const override { return false; }
    bool PressButton(const std::string& buttonName) override;
    bool OnDialogShow(const std::string& dialogName) override;

    std::vector<std::string> heard;
};

class DialogStage : public testing_support::LocalizationFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A scene file "<name>" in the asset tree; more package texts (the locale) for SetUp.
    void sceneFile(const std::string& name, const std::string& json) const;
    // Reads and sets the dialog up as the base scene does, caches it, adds it to the running
    // scene, plays its auto-play timeline and calls OnLoad; a cached one is reused.
    KQCCBDialog* load(const std::string& path);
    void frames(int count);
    // The sounds the recording engine played ("playEffect" records), by writable file.
    std::vector<std::string> playedEffects() const;
    std::string soundFile(const std::string& name) const;

    // Texts for "tables/locale/<language>.json", installed by SetUp.
    std::vector<std::pair<std::string, std::string>> m_vGerman;

    engine::RecordingSoundEngine* m_pSound = nullptr;
    engine::Scene* m_pScene = nullptr;
    StackScene m_kStack;
    std::shared_ptr<RecordingIntroManager> m_pIntro = std::make_shared<RecordingIntroManager>();
    std::unique_ptr<testing_support::FakeGameRuntimeScope> m_pRuntime;
};

}  // namespace view_testing
