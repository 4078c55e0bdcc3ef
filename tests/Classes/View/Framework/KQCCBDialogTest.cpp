/*
 * Drives dialogs through loading, stacking, fading and closing, and checks their state at chosen
 * frames. The set-up stores scene text under a path, load() turns a path into a dialog, and
 * frames(n) moves time on by n sixtieths of a second, so the frame counts are durations.
 * RecordingDialog notes its hooks in a static journal that outlives the dialogs, which lets a test
 * compare order across them. The sample's Appear starts by itself at load and keeps the gate shut
 * until it ends or is stopped. Language and removal flags must be set before the load that is to
 * use them.
 */
#include "Classes/View/Framework/KQCCBDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DialogStage.h"
#include "engine/Device.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/widgets/Button.h"
#include "support/Data/DemoAssetTree.h"
#include "support/Engine/ImageFiles.h"

namespace {

using view_testing::RecordingDialog;

constexpr int kGerman = 4;

// Appear 0.3 s (auto-play), Disappear 0.2 s; a label with a 40 x 25 box and a button.
constexpr const char* kSample = R"({"format": "scene/1", "autoPlay": "Appear",
  "timelines": [{"name": "Appear", "duration": 0.3}, {"name": "Disappear", "duration": 0.2}],
  "root": {"class": "RecordingDialog", "kind": "layer", "children": [
    {"class": "SystemFontLabel", "kind": "systemFontLabel",
     "member": {"name": "m_pTitle", "target": "root"},
     "props": {"text": "title_key", "fontSize": 20, "dimensions": [40, 25]}},
    {"class": "SystemFontLabel", "kind": "systemFontLabel",
     "member": {"name": "m_pNote", "target": "root"},
     "props": {"text": "ABCDEFGH", "fontSize": 20, "dimensions": [40, 25]}},
    {"class": "Button", "kind": "button", "member": {"name": "m_pOk", "target": "root"},
     "props": {"titles": {"normal": "ok_key"}, "titleFontSize": {"normal": 20},
               "backgrounds": {"normal": "ui/button.png"}, "preferredSize": [80, 25]}}
  ]}})";

// A dialog with a menu selector and a control selector that note their presses.
class SelectorDialog : public KQCCBDialog {
public:
    static SelectorDialog* create() { return initialised(new SelectorDialog); }
    void onClose(engine::Node*) { pressed.push_back("onClose"); }
    void onOK(engine::Node*) { pressed.push_back("onOK"); }
    std::vector<std::string> pressed;

private:
    // Each name is registered for one kind only, "onClose" as a menu selector and "onOK" as a
    // control selector, so that a lookup through the other kind can be seen to fail. The
    // constructor is private, which leaves create() as the way to get one.
    SelectorDialog() {
        SetMenuSelector("onClose", &SelectorDialog::onClose);
        SetControlSelector("onOK", &SelectorDialog::onOK);
    }
};

class KQCCBDialogTest : public view_testing::DialogStage {
protected:
    // The German table is filled before the base set-up runs, while the picture and the scenes are
    // written after it.
    void SetUp() override {
        // "title_key" is 8 characters in German too: 80 x 25 at size 20.
        m_vGerman = {{"title_key", "Titelzei"}, {"ok_key", "Gut"}};
        DialogStage::SetUp();
        // The picture is 20 x 10, but the sample gives its button a preferred size of 80 x 25, and
        // that is the box its title is fitted into.
        asset("ui/button.png", testing_support::PngHeader({.width = 20, .height = 10}));
        sceneFile("Sample.ccbi", kSample);
        // The same scene under a second path gives a second, separate dialog, because the cache
        // goes by path.
        sceneFile("Other.ccbi", kSample);
    }

    // Gives null when the load fails or the root is of another class. A second call with the same
    // path returns the cached dialog and shows it again.
    RecordingDialog* loadSample(const std::string& path = "Sample.ccbi") {
        return dynamic_cast<RecordingDialog*>(load(path));
    }
    // GetVarAs answers null for a member of another class, so the name must be that of a label
    // before the result is used.
    engine::SystemFontLabel* label(KQCCBDialog* dialog, const char* name) {
        return dialog->GetNodeHelper().GetVarAs<engine::SystemFontLabel>(name);
    }
    // One list shared by all recording dialogs, each entry starting with the dialog's file name.
    // Loading writes to it too, so tests that compare later hooks clear it first.
    std::vector<std::string>& journal() { return RecordingDialog::journal(); }
};

// The first load creates the dialog and the second takes it from the cache, hence one AfterCreate
// but two OnLoad entries.
TEST_F(KQCCBDialogTest, SetupCreatesOnceAndEveryLoadShowsAgain) {
    RecordingDialog* dialog = loadSample();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetFileName(), "Sample.ccbi");
    EXPECT_EQ(dialog->GetAnimManager()->runningName(), "Appear");
    // 30 frames are 0.5 s, well past the 0.3 s of Appear, so finding Appear running after the
    // second load proves that it was started again.
    frames(30);
    EXPECT_EQ(loadSample(), dialog);
    EXPECT_EQ(dialog->GetAnimManager()->runningName(), "Appear");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Sample.ccbi AfterCreate title_key",
                                                   "Sample.ccbi OnLoad", "Sample.ccbi OnLoad"}));
}

// A lookup gives a callable only if the target is the dialog itself and the name was registered
// for the asked kind; otherwise the result is empty and tests as false.
TEST_F(KQCCBDialogTest, SelectorsAnswerOnlyTheirOwnKindAndNameForTheDialogItself) {
    // Neither dialog is put on the stage here, so these references keep them alive through the
    // lookups.
    const engine::Rc<SelectorDialog> dialog(SelectorDialog::create());
    const engine::Rc<KQCCBDialog> other(KQCCBDialog::create());
    dialog->resolveMenuHandler(dialog.get(), "onClose")(nullptr);
    dialog->resolveControlHandler(dialog.get(), "onOK")(nullptr);
    EXPECT_EQ(dialog->pressed, (std::vector<std::string>{"onClose", "onOK"}));

    EXPECT_FALSE(dialog->resolveMenuHandler(dialog.get(), "onOK"));
    EXPECT_FALSE(dialog->resolveControlHandler(dialog.get(), "onClose"));
    // The name is registered, but the target is another dialog, so the lookup is refused.
    EXPECT_FALSE(dialog->resolveMenuHandler(other.get(), "onClose"));
    EXPECT_FALSE(dialog->resolveMenuHandler(dialog.get(), "onCancel"));
    EXPECT_FALSE(other->resolveControlHandler(other.get(), "onOK"));
}

// CanOperate(true) asks for the dialog to be on top of the stack, while CanOperate(false), the
// question of a layer below the dialogs, asks for an empty stack. A waiting layer refuses both.
// The cases for a running timeline and for the dialog's own flag put the dialog on top first, so
// that nothing but the tested condition can shut the gate.
TEST_F(KQCCBDialogTest, TheGateAsksTimelinesWaitingLayerFlagAndStack) {
    RecordingDialog* dialog = loadSample();
    RecordingDialog* other = loadSample("Other.ccbi");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        KQCCBDialog* asking;
        bool mustBeTop;
        bool expected;
    };
    // Captures by reference and is copied into the cases, so it must not be called after this
    // test's locals are gone.
    const auto pushed = [&] { m_pStack->pushDialog(dialog); };
    const Case cases[] = {
        {"appear still running",
         [&] {
             m_pStack->pushDialog(dialog);
             dialog->PlayAnimation("Appear");
         },
         dialog, true, false},
        {"on top, nothing running", pushed, dialog, true, true},
        {"disappear running",
         [&] {
             pushed();
             dialog->PlayAnimation("Disappear");
         },
         dialog, true, false},
        {"waiting layer",
         [&] {
             pushed();
             m_pStack->waiting = true;
         },
         dialog, true, false},
        {"own flag cleared",
         [&] {
             pushed();
             dialog->SetCanOperate(false);
         },
         dialog, true, false},
        {"lower in the stack",
         [&] {
             pushed();
             m_pStack->pushDialog(other);
         },
         dialog, true, false},
        {"top over another",
         [&] {
             pushed();
             m_pStack->pushDialog(other);
         },
         other, true, true},
        {"not pushed", [] {}, dialog, true, false},
        {"layer with a dialog stacked", pushed, other, false, false},
        {"layer with an empty stack", [] {}, other, false, true},
        {"layer while waiting", [&] { m_pStack->waiting = true; }, other, false, false},
    };
    // The cases share two dialogs and one stack, so each begins by undoing the last: the stack is
    // emptied, waiting is cleared, timelines are stopped and both flags are raised.
    for (const Case& c : cases) {
        while (m_pStack->popDialog()) {
        }
        m_pStack->waiting = false;
        for (KQCCBDialog* each :
             {static_cast<KQCCBDialog*>(dialog), static_cast<KQCCBDialog*>(other)}) {
            // Needed for the first case as well, since both dialogs still play the Appear that
            // their load started, and a running timeline shuts the gate.
            each->GetAnimManager()->stop();
            each->SetCanOperate(true);
        }
        c.arrange();
        EXPECT_EQ(c.asking->CanOperate(c.mustBeTop), c.expected) << c.name;
    }
}

// Both presses in the same frame reach the tutorials, but the second is too soon to be heard as a
// sound. Each tutorial entry is the event, a space and an argument, which is empty here.
TEST_F(KQCCBDialogTest, AButtonPressTellsTheTutorialsAndClicksOnceInTwoHundredths) {
    KQCCBDialog* dialog = loadSample();
    dialog->OnButtonClick(nullptr);
    dialog->OnButtonClick(nullptr);
    EXPECT_EQ(m_pIntro->heard, (std::vector<std::string>{"PressButton ", "PressButton "}));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{soundFile("button")});
    // One frame is 0.0167 s and would still fall within the 0.02 s limit; two frames make 0.033 s
    // and let the click sound again.
    frames(2);
    dialog->OnButtonClick(nullptr);
    EXPECT_EQ(playedEffects().size(), 2u);
}

// Checks the order of a hand-over: the dialog losing the top has its input switched off before the
// new top has its own switched on, and the stack hook of a dialog follows its input change. On a
// pop the upper dialog hears OnPopStack, and the lower one gets its input back before OnResumeTop.
TEST_F(KQCCBDialogTest, StackHooksSwitchInputAndTellTheDialogs) {
    RecordingDialog* lower = loadSample();
    RecordingDialog* upper = loadSample("Other.ccbi");
    // Drops the AfterCreate and OnLoad entries of the two loads, which the expected list leaves
    // out.
    journal().clear();
    m_pStack->pushDialog(lower);
    m_pStack->pushDialog(upper);
    auto* ok = lower->GetNodeHelper().GetVarAs<engine::Button>("m_pOk");
    // The input switch reaches the widgets: the lower dialog's button is disabled while another
    // dialog covers it.
    EXPECT_FALSE(ok->isEnabled());
    m_pStack->popDialog();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(
        journal(),
        (std::vector<std::string>{
            "Sample.ccbi OnEnableInput 1", "Sample.ccbi OnPushStack", "Sample.ccbi OnEnableInput 0",
            "Other.ccbi OnEnableInput 1", "Other.ccbi OnPushStack", "Other.ccbi OnEnableInput 0",
            "Other.ccbi OnPopStack", "Sample.ccbi OnEnableInput 1", "Sample.ccbi OnResumeTop"}));
}

TEST_F(KQCCBDialogTest, AutoTestClosesTheTopDialog) {
    RecordingDialog* dialog = loadSample();
    m_pStack->pushDialog(dialog);
    dialog->AutoTest();  // Appear still runs: nothing happens
    EXPECT_EQ(m_pStack->getTopDialog(), dialog);
    // 18 frames are the 0.3 s of Appear, after which the gate opens and the second AutoTest may
    // act.
    frames(18);
    dialog->AutoTest();
    EXPECT_EQ(m_pStack->getTopDialog(), nullptr);
    // The dialog leaves the stack at once, while its Disappear has only just begun.
    EXPECT_EQ(dialog->GetAnimManager()->runningName(), "Disappear");
    // A single press is noted although AutoTest ran twice, so the refused call did not press
    // anything.
    EXPECT_EQ(m_pIntro->heard, std::vector<std::string>{"PressButton "});
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{soundFile("window"), soundFile("button")}));
}

// The flag counts only when set before the set-up.
TEST_F(KQCCBDialogTest, DisappearRemovesOnlyDialogsFlaggedBeforeSetup) {
    struct Case {
        const char* name;
        bool inConstructor;
        bool inAfterCreate;
        bool removed;
    };
    const Case cases[] = {
        {"flag in the constructor", true, false, true},
        {"flag in AfterCreate", false, true, false},
        {"no flag", false, false, false},
    };
    for (const Case& c : cases) {
        // Both flags are static and are read while a dialog is being made, so they have to be set
        // before the load.
        RecordingDialog::removeInConstructor = c.inConstructor;
        RecordingDialog::removeInAfterCreate = c.inAfterCreate;
        // A path of its own for each case makes the load create a new dialog instead of returning
        // one cached by an earlier case.
        const std::string path = std::string(c.name) + ".ccbi";
        sceneFile(path, kSample);
        // This reference keeps a removed dialog alive, so that its parent can still be asked for
        // after it has left stage and cache.
        const engine::Rc<KQCCBDialog> dialog(load(path));
        frames(18);
        dialog->PlayAnimation("Disappear");
        // Disappear lasts 0.2 s, which is 12 frames. After 11 the dialog must still have its
        // parent; the one further frame below ends the timeline and removes it if flagged.
        frames(11);
        EXPECT_NE(dialog->parent(), nullptr) << c.name;
        frames(1);
        EXPECT_EQ(dialog->parent() == nullptr, c.removed) << c.name;
        EXPECT_EQ(m_pStack->findCachedDialog(path) == nullptr, c.removed) << c.name;
        // A removed dialog is read afresh; a kept one is the same object.
        EXPECT_EQ(load(path) != dialog.get(), c.removed) << c.name;
    }
}

TEST_F(KQCCBDialogTest, FadeDisappearSwellsThenLeavesParentAndCacheWithItsScale) {
    // Held here because the fade drops the dialog from both its parent and the cache, and the
    // checks at the end still read it.
    const engine::Rc<KQCCBDialog> dialog(loadSample());
    frames(18);
    // The argument is the wait before the swelling. The flag is cleared at once, so the dialog
    // takes no input during the whole fade, and no timeline plays meanwhile.
    dialog->FadeDisappear(0.2f);
    EXPECT_FALSE(dialog->GetCanOperate());
    EXPECT_TRUE(dialog->GetAnimManager()->runningName().empty());
    frames(24);  // 0.4 s: waited 0.2, swelled 0.2
    EXPECT_NEAR(dialog->scaleX(), 1.05f, 1e-5);
    EXPECT_TRUE(dialog->isVisible());
    frames(6);  // 0.5 s: hidden, shrink not yet done
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(dialog->parent(), nullptr);
    frames(1);  // 0.5167 s passes 0.501 s
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(m_pStack->findCachedDialog("Sample.ccbi"), nullptr);
    // The scale of 1.05 and the cleared flag do not outlast the fade: an owner who still holds the
    // dialog gets it back at its former scale and with its flag raised.
    EXPECT_NEAR(dialog->scaleX(), 1.0f, 1e-5);
    EXPECT_TRUE(dialog->GetCanOperate());
}

// The cache held the last reference: the dialog ends inside its own close.
TEST_F(KQCCBDialogTest, AClosingDialogThatNothingElseHoldsIsDestroyed) {
    struct Case {
        const char* name;
        std::function<void(KQCCBDialog*)> close;
    };
    const Case cases[] = {
        {"fade", [](KQCCBDialog* dialog) { dialog->FadeDisappear(0); }},
        {"disappear", [](KQCCBDialog* dialog) { dialog->PlayAnimation("Disappear"); }},
    };
    // The "disappear" case needs this flag to be removed at the end of its timeline; a fade
    // removes the dialog by itself.
    RecordingDialog::removeInConstructor = true;
    for (const Case& c : cases) {
        const std::string path = std::string(c.name) + ".ccbi";
        sceneFile(path, kSample);
        // The pointer is deliberately not held, so that parent and cache are the ones keeping the
        // dialog. It must not be used once the frames have run.
        c.close(load(path));
        // 20 frames are 0.333 s. With no wait the fade ends after 0.301 s, in frame 19, and
        // Disappear ends after 0.2 s, in frame 12.
        frames(20);
        EXPECT_EQ(journal().back(), path + " destroyed") << c.name;
    }
}

// No frame is run between the call and the checks, so flag and visibility must be set by
// FadeAppear itself and not at the end of its 3 s.
TEST_F(KQCCBDialogTest, FadeAppearOpensTheGateAndShows) {
    KQCCBDialog* dialog = loadSample();
    dialog->SetCanOperate(false);
    dialog->setVisible(false);
    dialog->FadeAppear(3);
    EXPECT_TRUE(dialog->GetCanOperate());
    EXPECT_TRUE(dialog->isVisible());
}

// The dispatchers are static and go through the cache, not the stack: neither dialog has been
// pushed here, yet both hear each event, the one loaded first leading.
TEST_F(KQCCBDialogTest, DispatchReachesEveryCachedDialogInCachingOrder) {
    loadSample();
    loadSample("Other.ccbi");
    journal().clear();
    KQCCBDialog::DispatchOnFriendChanged();
    KQCCBDialog::DispatchOnLoginSuccess();
    KQCCBDialog::DispatchOnUserDataSynchronized();
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"Sample.ccbi OnFriendChanged", "Other.ccbi OnFriendChanged",
                                        "Sample.ccbi OnLoginSuccess", "Other.ccbi OnLoginSuccess",
                                        "Sample.ccbi OnUserDataSynchronized",
                                        "Other.ccbi OnUserDataSynchronized"}));
}

// "title_key" is 9 characters, thus 90 wide at size 20, and overflows its 40 x 25 box; that it
// keeps 20 shows that the stored language skips the fitting as well as the translation.
TEST_F(KQCCBDialogTest, EnglishTextsStayAsStoredAndUnshrunk) {
    KQCCBDialog* dialog = loadSample();
    EXPECT_EQ(label(dialog, "m_pTitle")->string(), "title_key");
    EXPECT_FLOAT_EQ(label(dialog, "m_pTitle")->fontSize(), 20);
    auto* ok = dialog->GetNodeHelper().GetVarAs<engine::Button>("m_pOk");
    EXPECT_EQ(ok->titleForState(engine::Button::kNormal), "ok_key");
    EXPECT_FLOAT_EQ(ok->titleFontSizeForState(engine::Button::kNormal), 20);
}

TEST_F(KQCCBDialogTest, OtherLanguagesTranslateAndFitEveryText) {
    // Must come before the load, since the texts are translated and fitted while the dialog is set
    // up.
    engine::Device::setLanguage(kGerman);
    KQCCBDialog* dialog = loadSample();
    // Localised before the dialog's own preparation.
    EXPECT_EQ(journal().front(), "Sample.ccbi AfterCreate Titelzei");
    // 80 x 25 in a 40 x 25 box: two lines, 0.95 x 20 x sqrt(1/2).
    const float twoLines = 0.95f * 20 * std::sqrt(0.5f);
    EXPECT_EQ(label(dialog, "m_pTitle")->string(), "Titelzei");
    EXPECT_NEAR(label(dialog, "m_pTitle")->fontSize(), twoLines, 1e-4);
    // Untranslated, unchanged, yet fitted.
    EXPECT_EQ(label(dialog, "m_pNote")->string(), "ABCDEFGH");
    EXPECT_NEAR(label(dialog, "m_pNote")->fontSize(), twoLines, 1e-4);
    auto* ok = dialog->GetNodeHelper().GetVarAs<engine::Button>("m_pOk");
    // The scene gives a title for the normal state alone, yet the translated title must be what
    // each of the four states answers.
    for (int state : {engine::Button::kNormal, engine::Button::kHighlighted,
                      engine::Button::kDisabled, engine::Button::kSelected}) {
        EXPECT_EQ(ok->titleForState(state), "Gut") << state;
    }
    // "Gut" at 20 is 30 x 25 in the 80 x 25 background: one line, 0.95 x 20.
    EXPECT_NEAR(ok->titleFontSizeForState(engine::Button::kNormal), 19, 1e-4);
}

// The expected sizes agree with 0.95 x size x sqrt(box height / (lines x text height)), capped at
// the old size, where lines is the text width over the box width, rounded up. For 79 x 50, 80 / 79
// rounds up to 2 lines, which need 50 of the 50 available, so the root is 1 and the result 19. For
// 80 x 30 the formula gives about 20.8, and the cap keeps 20. The two boxes without a width leave
// the size alone.
TEST_F(KQCCBDialogTest, LabelFitOnlyShrinksTextsThatOverflowTheirBox) {
    struct Case {
        float width;
        float height;
        float expected;  // font size after the fit, from 20 for "ABCDEFGH" (80 x 25)
    };
    const Case cases[] = {
        {40, 25, 0.95f * 20 * std::sqrt(0.5f)},  // two lines: about 0.672 of the size
        {80, 25, 19},                            // one line of the box's height
        {80, 30, 20},                            // room to spare: never enlarged
        {80, 25 / 0.9025f, 20},                  // exactly at the margin
        {0, 0, 20},                              // no box
        {0, 25, 20},                             // no width: one line, nothing to wrap
        {79, 50, 0.95f * 20},                    // two lines in twice the height
    };
    for (const Case& c : cases) {
        engine::SystemFontLabel* label =
            engine::SystemFontLabel::create("ABCDEFGH", "", 20, {c.width, c.height});
        KQCCBDialog::FitLabel(label);
        EXPECT_NEAR(label->fontSize(), c.expected, 1e-4) << c.width << " x " << c.height;
    }
}

TEST_F(KQCCBDialogTest, ButtonFitMeasuresEachStateInItsOwnBackground) {
    engine::Button* button = engine::Button::create();
    button->setFitBackground(false);
    button->setTitleForState("ABCDEFGH", engine::Button::kNormal);
    button->setTitleFontSizeForState(20, engine::Button::kNormal);
    // The highlighted state gets a font size but no title or background of its own, so it is
    // measured with those of the normal state, at its own size of 10.
    button->setTitleFontSizeForState(10, engine::Button::kHighlighted);
    ASSERT_TRUE(button->setBackgroundImageForState("ui/button.png", engine::Button::kNormal));
    button->setPreferredSize({40, 25});
    KQCCBDialog::FitButtonTitles(button);
    // 80 x 25 in 40 x 25: two lines; at 10 the text is 40 x 12.5: one line with room.
    EXPECT_NEAR(button->titleFontSizeForState(engine::Button::kNormal),
                0.95f * 20 * std::sqrt(0.5f), 1e-4);
    EXPECT_FLOAT_EQ(button->titleFontSizeForState(engine::Button::kHighlighted), 10);
}

}  // namespace

namespace {

// Runs a scene of the demo assets instead of text written here, so it also checks that the file's
// member names, timelines and commands fit the helper.
TEST_F(KQCCBDialogTest, TheDemoSampleDialogBindsEveryMemberAndRunsItsCommands) {
    const std::string button = soundFile("button");  // the audio's folder, set up before
    testing_support::DemoAssetTree tree;
    ASSERT_TRUE(tree.Open(KQ_DEMO_ASSET_ROOT, m_dir.file("demo-writable")));
    KQCCBDialog* dialog = load("SampleDialog.ccbi");
    ASSERT_NE(dialog, nullptr);
    KQCCBNodeHelper& helper = dialog->GetNodeHelper();
    for (const char* name : {"m_pBack", "m_pTitleLabel", "m_pMessageLabel", "m_pOkButton",
                             "m_pBadge", "m_pSparkAnchor"}) {
        EXPECT_TRUE(helper.VarExists(name)) << name;
    }
    // A node read from a sub-file carries the timeline manager of that file as its user object,
    // which is how its own timelines are reached.
    auto* badge = dynamic_cast<engine::TimelineManager*>(helper.GetVar("m_pBadge")->userObject());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(dialog->GetAnimManager()->runningName(), "Appear");
    // Nothing is on the stack, so it is the running Appear that shuts the gate here; the same
    // question is answered with true once it has ended.
    EXPECT_FALSE(dialog->CanOperate(false));

    frames(19);  // 0.317 s: the badge shines
    EXPECT_EQ(badge->runningName(), "Shine");
    frames(6);  // 0.417 s: Appear is over
    EXPECT_EQ(dialog->GetAnimManager()->lastCompletedName(), "Appear");
    EXPECT_TRUE(dialog->CanOperate(false));
    // Three commands made closures; the plain name was left to the dialog class.
    EXPECT_EQ(helper.GetClosureCount(), 3u);
    EXPECT_EQ(m_pIntro->heard, std::vector<std::string>{"OnDialogShow SampleDialog"});
    // The sound keyframe and the "sound:" command, 0.1 s apart.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{button, button}));
}

}  // namespace
