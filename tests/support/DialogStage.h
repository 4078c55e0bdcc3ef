#pragma once
// A stage for the dialog framework's suites: the running scene holds a game scene layer
// (StackScene) that the recording runtime knows as its current scene, scene files are written
// into the asset tree, and JournalDialog, a dialog class noting its hooks, is registered
// under its own name. Frames run on the engine's fixed step.
//
//   writeScene("A.ccbi", DialogScene("JournalDialog"));
//   JournalDialog* a = dialog(stack()->pushDialog("A.ccbi"));
//   EXPECT_EQ(*journal, (CallJournal{"A.ccbi created", "A.ccbi loaded", "A.ccbi input on", ...}));

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/KQIntroManager.h"
#include "Classes/View/Framework/GameBaseScene.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "engine/Rc.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/LoaderRegistry.h"
#include "support/CallJournal.h"
#include "support/FakeGameRuntime.h"
#include "support/StageFixture.h"

namespace testing_support {

// Notes "<file> created" (AfterCreate), "<file> loaded" (OnLoad), "<file> input on|off",
// "<file> pushed", "<file> resumed", "<file> popped" and "<file> friends changed".
class JournalDialog : public KQCCBDialog {
public:
    static JournalDialog* create(std::shared_ptr<CallJournal> journal);

    std::string className() const override { return "JournalDialog"; }
    void AfterCreate() override { note("created"); }
    void OnLoad() override { note("loaded"); }
    void OnEnableInput(bool enable) override { note(enable ? "input on" : "input off"); }
    void OnPushStack() override { note("pushed"); }
    void OnResumeTop() override { note("resumed"); }
    void OnPopStack() override { note("popped"); }
    void OnFriendChanged() override { note("friends changed"); }

private:
    explicit JournalDialog(std::shared_ptr<CallJournal> journal) : m_journal(std::move(journal)) {}
    void note(const std::string& what);

    std::shared_ptr<CallJournal> m_journal;
};

// A tutorial manager that answers whether dialogs may pop up and notes the buttons pressed
// ("<name>", empty for any button).
class GateIntroManager : public KQIntroManager {
public:
    explicit GateIntroManager(bool popupAllowed) : m_bPopupAllowed(popupAllowed) {}
    bool Init(std::shared_ptr<KQIntroductionTable>, std::shared_ptr<KQUserData>) override {
        return true;
    }
    void CancelIntroduction() override {}
    bool HasEnterWorldMap() const override { return false; }
    bool CanPopupDialog() const override { return m_bPopupAllowed; }
    bool PressButton(const std::string& buttonName) override {
        pressed.push_back(buttonName);
        return false;
    }
    bool OnDialogShow(const std::string&) override { return false; }

    CallJournal pressed;

private:
    bool m_bPopupAllowed;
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

// A scene file whose root is of the class, with an auto-play "Appear" (0.5 s, scaling the
// root from 0.5 to 1) and a "Disappear" (0.25 s); children are node entries as JSON text.
std::string DialogScene(const std::string& className, const std::string& children = "");

// A press and release at the point, in design units.
void Tap(engine::Point point);

// The loader of a dialog class, which it creates by its create().
template <class T>
class DialogLoader : public engine::LayerKindLoader {
public:
    engine::Node* createNode() override { return T::create(); }
};

class DialogStage : public StageFixture {
protected:
    template <class T>
    static void registerDialogClass(const std::string& className) {
        engine::LoaderRegistry::shared().add(className, engine::autoreleased(new DialogLoader<T>));
    }
    // A file of the game's asset tree (empty when missing); copied into the test's.
    static std::string gameAsset(const std::string& name);
    void copyGameAsset(const std::string& name) const { asset(name, gameAsset(name)); }

    void SetUp() override;
    void TearDown() override;

    // The game scene layer, entered and current; kept alive after leave(), finalised.
    StackScene* stack() const { return m_stack.get(); }
    void writeScene(const std::string& name, const std::string& text) const {
        asset(name, text);
    }
    // Replaces the running scene by an empty one, as when the game switches scenes.
    void leave();
    static JournalDialog* dialog(KQCCBDialog* dialog);

    FakeGameRuntimeScope m_runtime;
    std::shared_ptr<CallJournal> journal = NewCallJournal();

private:
    engine::Rc<StackScene> m_stack;
};

}  // namespace testing_support
