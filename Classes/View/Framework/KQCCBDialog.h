#pragma once
// The base of every dialog and screen layer read from a scene file. The reader hands it the
// file's named members and asks it for the handlers of its timeline callbacks (both through
// the node helper, KQCCBNodeHelper.h); the base scene sets it up once, re-parents and shows
// it on every load, and tells it through the stack hooks when it is pushed, covered,
// uncovered and popped. A dialog that sets m_bRemoveOnDisappear before set-up leaves its
// parent and the scene's cache when its timeline "Disappear" ends, so its file is read
// afresh at the next opening. Render thread only.
//
// Every button handler starts with the gate and the common click:
//
//   void KQSampleDialog::OnClose(engine::Node* sender) {
//       if (!KQCloseTopDialog(*this, sender)) return;   // gate, click, "Disappear", pop
//       ... what the close leads to ...
//   }

#include <functional>
#include <map>
#include <string>

#include "Classes/View/Framework/KQCCBNodeHelper.h"
#include "engine/Rc.h"
#include "engine/nodes/Layer.h"
#include "engine/scenes/HandlerResolver.h"
#include "engine/scenes/MemberBinder.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventListener.h"

namespace engine {
class Button;
class SystemFontLabel;
class TimelineManager;
}  // namespace engine

class GameBaseScene;

class KQCCBDialog : public engine::Layer,
                    public engine::MemberBinder,
                    public engine::HandlerResolver,
                    public QorEventListener {
public:
    static constexpr const char* kDisappear = "Disappear";

    static KQCCBDialog* create();
    ~KQCCBDialog() override;

    std::string className() const override { return "KQCCBDialog"; }

    // Touches: the base neither registers for nor claims them.
    bool onTouchBegan(engine::Touch* touch) override;
    // The reader's questions: menu and control handlers from the dialog's selectors when the
    // dialog itself is the target, else none; timeline callbacks and members go to the node
    // helper (a member is never "assigned" here: derived dialogs bind their typed members
    // after calling this).
    engine::MenuHandler resolveMenuHandler(engine::Object* target,
                                           const std::string& name) override;
    engine::ControlHandler resolveControlHandler(engine::Object* target,
                                                 const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(engine::Object* target,
                                                     const std::string& name) override;
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;

    // Runs the named timeline from its start.
    virtual void PlayAnimation(const std::string& name);
    // Closes with a small swell after seconds, then leaves parent and cache; the gate is shut
    // meanwhile.
    virtual void FadeDisappear(float seconds);
    // Opens the gate and shows the dialog; seconds is not used.
    virtual void FadeAppear(float seconds);
    // Stack hooks of derived dialogs: pushed, top again after a pop above, popped.
    virtual void OnPushStack() {}
    virtual void OnResumeTop() {}
    virtual void OnPopStack() {}
    virtual bool GetCanOperate() const { return m_bCanOperate; }
    virtual void SetCanOperate(bool canOperate) { m_bCanOperate = canOperate; }
    // For automated play: the close sequence when the dialog may act.
    virtual void AutoTest();
    // Application notifications (the Dispatch operations below).
    virtual void OnFriendChanged() {}
    virtual void OnLoginSuccess() {}
    virtual void OnUserDataSynchronized() {}
    // Once, at the end of SetupDialog, after localisation.
    virtual void AfterCreate() {}
    // At every load for display, after the default timeline was started.
    virtual void OnLoad() {}
    // Switches every button, menu and scroll view below the dialog.
    virtual void OnEnableInput(bool enable);

    // Set-up, in order: file name, timeline manager (retained), the "Disappear" removal when
    // m_bRemoveOnDisappear is already set, localisation, AfterCreate.
    void SetupDialog(const std::string& fileName, engine::TimelineManager* timelines);
    // Runs the file's auto-play timeline, if it names one.
    void PlayDefaultAnimation();
    // OnLoad.
    void AfterSetup();

    // Whether a button of the dialog may act: no timeline of its file running, no waiting
    // layer on the scene, the dialog's own flag set, and then with mustBeTop the dialog on
    // top of the stack, else the stack empty (for layers never pushed).
    bool CanOperate(bool mustBeTop);
    // The common effect of a press: the tutorials hear of it, the sound "button" plays.
    void OnButtonClick(engine::Node* sender);
    bool IsTopDialog();
    bool IsInActiveStack();

    // Called by the base scene around pushes and pops.
    void ActionOnTopDialogBeforePushAnother();
    void ActionBeforeBecomingTopDialog();
    void ActionOnTopDialogBeforeBePopped();
    void ActionAfterBecomingTopDialog();

    // Leaves the parent (cleaned up), drops the completion callback and the scene's cache
    // entry, which releases the dialog.
    void RemoveFromParentAndCache();
    // Leaves the parent and drops the completion callback; the cache is the caller's.
    void RemoveMyself();
    void OnFadeComplete();
    // The timeline-completion callback: the end of "Disappear" removes the dialog.
    void OnAnimCompleted();

    const std::string& GetFileName() const { return m_strFileName; }
    void SetFileName(const std::string& fileName);
    engine::TimelineManager* GetAnimManager() const { return m_pAnimManager.get(); }
    void SetAnimManager(engine::TimelineManager* timelines);
    KQCCBNodeHelper& GetNodeHelper() { return m_kNodeHelper; }

    // Translates every text of the tree (not in English) and shrinks it to fit.
    static void LocalizeNode(engine::Node* node);
    // Shrinks a system-font label with dimensions so that its text fits them (never enlarges).
    static void FitLabel(engine::SystemFontLabel* label);
    // Shrinks the system-font title of each state so that it fits the state's background.
    static void FitButtonTitles(engine::Button* button);

    // Tell every cached dialog of the current scene, in caching order.
    static void DispatchOnFriendChanged();
    static void DispatchOnLoginSuccess();
    static void DispatchOnUserDataSynchronized();
    // The scene-file node classes' loaders, registered at start-up and purged at the end.
    static void Initialize();
    static void Finalize();

    // The current scene, null between scenes.
    static GameBaseScene* CurrentScene();

protected:
    KQCCBDialog();

    // The scene file, cached or newly read, under the current scene's root as a dialog of that
    // class; null, logged as `who`, while no scene runs; a file of another class is fatal with
    // `failText`.
    template <class Dialog>
    static Dialog* LoadIntoCurrentScene(const char* who, const std::string& sceneFile,
                                        const char* failText) {
        KQCCBDialog* loaded = LoadAnyIntoCurrentScene(who, sceneFile);
        if (!loaded) {
            return nullptr;
        }
        auto* dialog = dynamic_cast<Dialog*>(loaded);
        QOR_REQUIRE(dialog != nullptr, failText);
        return dialog;
    }

    // Names a handler of the dialog for its file's menu items or controls, by the name the
    // file gives it; a derived dialog sets its selectors in its constructor:
    //   SetMenuSelector("onClose", &KQNoticeBox::onClose);
    template <class Dialog>
    void SetMenuSelector(const std::string& name, void (Dialog::*handler)(engine::Node*)) {
        m_mapMenuSelectors[name] = Bind(handler);
    }
    template <class Dialog>
    void SetControlSelector(const std::string& name, void (Dialog::*handler)(engine::Node*)) {
        m_mapControlSelectors[name] = Bind(handler);
    }

    bool m_bCanOperate = true;
    bool m_bRemoveOnDisappear = false;
    engine::Rc<engine::TimelineManager> m_pAnimManager;
    KQCCBNodeHelper m_kNodeHelper;
    std::string m_strFileName;

private:
    static KQCCBDialog* LoadAnyIntoCurrentScene(const char* who, const std::string& sceneFile);
    using Selectors = std::map<std::string, std::function<void(engine::Node*)>>;

    template <class Dialog>
    std::function<void(engine::Node*)> Bind(void (Dialog::*handler)(engine::Node*)) {
        auto* dialog = static_cast<Dialog*>(this);
        return [dialog, handler](engine::Node* sender) { (dialog->*handler)(sender); };
    }
    std::function<void(engine::Node*)> FindSelector(const Selectors& selectors,
                                                    engine::Object* target,
                                                    const std::string& name) const;

    void SetupRemoveOnDisappear();
    static void VisitCachedDialogs(void (KQCCBDialog::*operation)());

    Selectors m_mapMenuSelectors;
    Selectors m_mapControlSelectors;
};
