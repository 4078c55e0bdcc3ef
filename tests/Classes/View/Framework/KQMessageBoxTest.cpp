/*
 * Drives the message box through the dialog stack with taps, back key presses and counted frames.
 * A test shows a box, lets "Appear" run out, closes it and compares a journal of the actions run
 * with the expected one. Closing pops the box and runs its action at once, while the node stays
 * visible through "Disappear" and then remains cached. A later show of the same file therefore
 * gets the same object, and several tests look at which texts and actions it replaces and which it
 * keeps.
 */
#include "Classes/View/Framework/KQMessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "DialogStage.h"
#include "engine/input/KeyDispatcher.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::CallJournal;
using testing_support::LogCapture;
using view_testing::DialogScene;

// Where the game's "MessageBox.ccbi" puts its controls.
constexpr engine::Point kOkButton{160, 180};
constexpr engine::Point kCloseItem{290, 330};
// At 60 frames a second, 0.3 s x 60 = 18 frames. Input before the last of them is ignored, so a
// test has to let them all pass before it closes a box.
constexpr int kAppearFrames = 18;     // 0.3 s
constexpr int kDisappearFrames = 12;  // 0.2 s

class KQMessageBoxTest : public view_testing::DialogStage {
protected:
    void SetUp() override {
        DialogStage::SetUp();
        // The scene file names its class, so the class has to be registered before a test shows
        // the box.
        registerDialogClass<KQMessageBox>("KQMessageBox");
        copyGameAsset("MessageBox.ccbi");
        copyGameAsset("ui/close.png");
    }

    // What the actions ran, in order.
    std::shared_ptr<CallJournal> journal = testing_support::NewCallJournal();

    // An action noting its name in the journal.
    std::function<void()> action(const std::string& name) {
        // The closure owns a share of the journal and does not refer to the fixture, so an action
        // still held by a cached box keeps its journal alive.
        return [journal = journal, name] { journal->push_back(name); };
    }
    // Gives back a box that already takes input, "Appear" being over.
    KQMessageBox* shown(const std::string& text = "Out of lives") {
        KQMessageBox* box = KQMessageBox::Show(text, "Retry", action("ok"), action("cancel"));
        frames(kAppearFrames);
        return box;
    }
};

TEST_F(KQMessageBoxTest, ShowPutsTheTextsOnTheBoxOnTopOfTheStack) {
    KQMessageBox* box = KQMessageBox::Show("No more moves", "Buy", nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(m_pStack->getTopDialog(), box);
    EXPECT_EQ(box->parent(), m_pStack->getRootNode());
    EXPECT_EQ(box->GetMessageLabel()->getString(), "No more moves");
    EXPECT_EQ(box->GetButtonLabel()->getString(), "Buy");
    EXPECT_EQ(box->GetMessageLabel()->GetName(), "m_pMessageLabel");
    EXPECT_EQ(box->GetMessageLabel()->parent(), box);
}

// One way of closing the box and the single journal entry it must leave. The back key counts as
// the OK button, so its entry is "ok".
struct CloseCase {
    const char* name;
    std::function<void()> close;
    const char* runs;
};

class KQMessageBoxCloseTest : public KQMessageBoxTest,
                              public testing::WithParamInterface<CloseCase> {};

TEST_P(KQMessageBoxCloseTest, EachWayOutRunsItsActionOnceAfterThePop) {
    KQMessageBox* box = shown();
    GetParam().close();
    // No frame runs between the input and these checks: the pop and the action belong to the input
    // call itself and do not wait for "Disappear".
    EXPECT_EQ(*journal, (CallJournal{GetParam().runs}));
    EXPECT_EQ(m_pStack->getTopDialog(), nullptr);
    EXPECT_TRUE(box->isVisible()) << "the box stays while \"Disappear\" plays";

    GetParam().close();
    EXPECT_EQ(*journal, (CallJournal{GetParam().runs})) << "ignored during \"Disappear\"";
    frames(kDisappearFrames);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(m_pStack->findCachedDialog(KQMessageBox::kFileName), box)
        << "a closed box stays cached";
}

// The closures are only stored here and run in the test body, once the stage and the box exist.
INSTANTIATE_TEST_SUITE_P(
    Ways, KQMessageBoxCloseTest,
    testing::Values(CloseCase{"OkButton", [] { view_testing::Tap(kOkButton); }, "ok"},
                    CloseCase{"CloseItem", [] { view_testing::Tap(kCloseItem); }, "cancel"},
                    CloseCase{"BackKey", [] { engine::keys().pressBack(); }, "ok"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KQMessageBoxTest, NothingClosesWhileTheBoxAppearsOrTheSceneWaits) {
    KQMessageBox::Show("text", "OK", action("ok"), action("cancel"));
    // After 17 of the 18 frames the box is still appearing. The tap and the key press are dropped,
    // not kept for later: the journal is still empty after the next frame.
    frames(kAppearFrames - 1);
    view_testing::Tap(kOkButton);
    engine::keys().pressBack();
    EXPECT_TRUE(journal->empty());

    frames(1);
    // The waiting layer blocks both controls of a box that is otherwise ready. The box stays open
    // beneath it and answers again as soon as the layer is hidden.
    m_pStack->showWaitingLayer();
    view_testing::Tap(kOkButton);
    view_testing::Tap(kCloseItem);
    EXPECT_TRUE(journal->empty());
    m_pStack->hideWaitingLayer();
    view_testing::Tap(kOkButton);
    EXPECT_EQ(*journal, (CallJournal{"ok"}));
}

TEST_F(KQMessageBoxTest, PressingOkTellsTheTutorialsOfAButtonPressAndClicks) {
    shown();
    // Sounds made while the box was shown are cleared, so the list compared below holds only those
    // of the press.
    m_pSound->clearRecords();
    view_testing::Tap(kOkButton);
    EXPECT_EQ(m_pIntro->heard, (CallJournal{"PressButton "}));
    EXPECT_EQ(playedEffects(), (CallJournal{soundFile("button")}));
    EXPECT_EQ(*journal, (CallJournal{"ok"}));
}

TEST_F(KQMessageBoxTest, AnActionThatShowsTheBoxAgainRunsToItsEndAndTheNewActionsHold) {
    const std::string tail(64, 'x');  // on the heap: freed with the action if it were dropped
    KQMessageBox* box = KQMessageBox::Show(
        "first", "OK",
        [this, tail] {
            // This call replaces the actions of the very box whose action is running. The next
            // line still reads the captured tail, so the running closure must stay alive until it
            // returns.
            KQMessageBox::Show("second", "OK", action("second ok"), action("second cancel"));
            journal->push_back("first ok " + tail.substr(0, 2));
        },
        action("first cancel"));
    frames(kAppearFrames);
    view_testing::Tap(kOkButton);
    // The exact journal also shows that the tap which ran the first action does not go on to run
    // "second ok".
    EXPECT_EQ(*journal, (CallJournal{"first ok xx"}));
    EXPECT_EQ(m_pStack->getTopDialog(), box) << "the same cached box again";
    EXPECT_EQ(box->GetMessageLabel()->getString(), "second");

    // A box shown again plays "Appear" again, so it needs its full 18 frames before it takes a
    // tap.
    frames(kAppearFrames);
    view_testing::Tap(kCloseItem);
    EXPECT_EQ(*journal, (CallJournal{"first ok xx", "second cancel"}));
}

TEST_F(KQMessageBoxTest, CustomBoxesKeepTheFilesTextsUnlessAButtonTextIsGiven) {
    // An empty button text means "leave the label alone", so the file's own "OK" remains.
    KQMessageBox* box =
        KQMessageBox::ShowCustomWithButtonText(KQMessageBox::kFileName, "", action("ok"), nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetButtonLabel()->getString(), "OK");
    EXPECT_EQ(box->GetMessageLabel()->getString(), "");
    frames(kAppearFrames);
    view_testing::Tap(kCloseItem);
    EXPECT_TRUE(journal->empty()) << "an empty cancel action does nothing";

    frames(kDisappearFrames);
    // The result is not needed: the closed box stayed in the cache, so the pointer from the first
    // call is still the box on show.
    KQMessageBox::ShowCustomWithButtonText(KQMessageBox::kFileName, "Claim", nullptr, nullptr);
    EXPECT_EQ(box->GetButtonLabel()->getString(), "Claim");
    frames(kAppearFrames);
    view_testing::Tap(kOkButton);
    // The box is shown again while "Disappear" has only begun. ShowCustom() takes no texts, so the
    // cached box keeps "Claim" from the show before and does not return to the file's "OK".
    KQMessageBox::ShowCustom(KQMessageBox::kFileName, nullptr, action("custom cancel"));
    EXPECT_EQ(box->GetButtonLabel()->getString(), "Claim");
    frames(kAppearFrames);
    view_testing::Tap(kCloseItem);
    EXPECT_EQ(*journal, (CallJournal{"custom cancel"}));
}

TEST_F(KQMessageBoxTest, TheBigBoxSetsOnlyGivenTextsAndKeepsTheCancelActionItHeld) {
    // The big box's file is a copy of the ordinary one, so the tap positions above hold for it
    // too.
    copyGameAsset(KQMessageBox::kFileName, KQMessageBox::kBigFileName);

    // This first show leaves "old cancel" in the box. It is closed with OK, so the cancel action
    // is still unused when the box is shown again.
    KQMessageBox* box = KQMessageBox::ShowCustom(KQMessageBox::kBigFileName, action("old ok"),
                                                 action("old cancel"));
    frames(kAppearFrames);
    view_testing::Tap(kOkButton);
    frames(kDisappearFrames);

    // ShowBig() takes an OK action but no cancel action. The close item therefore runs the one
    // left from the earlier show.
    EXPECT_EQ(KQMessageBox::ShowBig("", "Go", action("big ok")), box);
    EXPECT_EQ(box->GetMessageLabel()->getString(), "");
    EXPECT_EQ(box->GetButtonLabel()->getString(), "Go");
    frames(kAppearFrames);
    view_testing::Tap(kCloseItem);
    EXPECT_EQ(*journal, (CallJournal{"old ok", "old cancel"}));
}

TEST_F(KQMessageBoxTest, WithoutARunningSceneNothingShowsAndOneLineSaysSo) {
    leave();
    // The capture starts after the scene is left, so lines logged on the way out are not counted.
    LogCapture log;
    EXPECT_EQ(KQMessageBox::Show("text", "OK", nullptr, nullptr), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, 2);
    EXPECT_TRUE(log.contains("MessageBox.ccbi"));
}

TEST_F(KQMessageBoxTest, AFileThatIsNoMessageBoxOrLacksItsLabelsIsFatal) {
    // Two different failures: here the file loads, but its root is a dialog of another class.
    sceneFile("Journal.ccbi", DialogScene("RecordingDialog"));
    EXPECT_FATAL(KQMessageBox::ShowCustom("Journal.ccbi", nullptr, nullptr),
                 "failed to load massage box");
    // Here the class is right but the file has no labels for it. It takes the place of the file
    // copied in SetUp().
    sceneFile(KQMessageBox::kFileName, DialogScene("KQMessageBox"));
    EXPECT_FATAL(KQMessageBox::Show("text", "OK", nullptr, nullptr), "Miss control!");
}

}  // namespace
