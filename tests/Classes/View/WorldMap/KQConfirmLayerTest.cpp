/*
 * Opens the confirm dialog from each of its scene files, answers it with taps at fixed points of
 * the screen and checks what is shown, what is answered and in which order. The fixture registers
 * the dialog class and copies the files before a test calls Show, and the answers are noted in a
 * journal. A press counts only after "Appear" has played, so tests run kAppearFrames before they
 * tap. An answered dialog leaves the stack at once but stays cached until "Disappear" has ended,
 * and several tests depend on that gap.
 */
#include "Classes/View/WorldMap/KQConfirmLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "DialogStage.h"
#include "engine/app/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "support/CallJournal.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::CallJournal;
using testing_support::LogCapture;
using view_testing::DialogScene;

// Where the game's confirm scene files put their controls.
constexpr engine::Point kOkButton{95, 170};
constexpr engine::Point kCancelButton{225, 170};
constexpr engine::Point kCloseItem{290, 340};
constexpr int kAppearFrames = 18;     // 0.3 s
constexpr int kDisappearFrames = 12;  // 0.2 s

constexpr const char* kConfirmFiles[] = {"KQConfirmLayer.ccbi", "ConfirmLogout.ccbi",
                                         "ConfirmUnregister.ccbi", "ConfirmArchiveSelect.ccbi",
                                         "ConfirmCommonLayer.ccbi"};

class KQConfirmLayerTest : public view_testing::DialogStage {
protected:
    void SetUp() override {
        DialogStage::SetUp();
        // The scene files name their root class by text, so the class has to be registered before
        // the first of them is loaded.
        registerDialogClass<KQConfirmLayer>("KQConfirmLayer");
        for (const char* file : kConfirmFiles) {
            copyGameAsset(file);
        }
        copyGameAsset("ui/close.png");
    }

    std::shared_ptr<CallJournal> journal = testing_support::NewCallJournal();

    // Notes the answer and whether the dialog was still stacked when it came.
    KQConfirmLayer::Answer answer(const std::string& name) {
        // With the dialog already popped, a yes to "first" is noted as "first yes". If a dialog
        // were still on the stack it would read "first yes under a dialog", so a plain entry also
        // proves the order.
        return [this, name](bool yes) {
            journal->push_back(name + (yes ? " yes" : " no") +
                               (m_pStack->getTopDialog() ? " under a dialog" : ""));
        };
    }
    // Returns once "Appear" has ended, when the buttons accept presses.
    KQConfirmLayer* shown(const std::string& file = KQConfirmLayer::kFileName) {
        KQConfirmLayer* dialog = KQConfirmLayer::Show(file, answer("first"));
        frames(kAppearFrames);
        return dialog;
    }
};

struct ShowCase {
    const char* name;
    const char* file;
    // Each case calls its own overload of Show, and the file name is handed in so that the test
    // body stays the same for all of them.
    std::function<KQConfirmLayer*(const std::string&)> show;
    const char* text;  // null: the file has no "Text"
    const char* okText;
    const char* title;
};

class KQConfirmLayerShowTest : public KQConfirmLayerTest,
                               public testing::WithParamInterface<ShowCase> {};

TEST_P(KQConfirmLayerShowTest, EachFormFillsWhatItNamesAndTheFileHasAndPushes) {
    const ShowCase& c = GetParam();
    KQConfirmLayer* dialog = c.show(c.file);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(m_pStack->getTopDialog(), dialog);
    EXPECT_EQ(dialog->parent(), m_pStack->getRootNode());
    // A file without the text control gives a null label and not an empty one, so the two cases
    // are checked apart.
    if (c.text) {
        ASSERT_NE(dialog->GetText(), nullptr);
        EXPECT_EQ(dialog->GetText()->getString(), c.text);
    } else {
        EXPECT_EQ(dialog->GetText(), nullptr);
    }
    EXPECT_EQ(dialog->GetButtonOK()->getString(), c.okText);
    EXPECT_EQ(dialog->GetTitleText()->getString(), c.title) << "no form sets the title";
    EXPECT_EQ(dialog->GetButtonCancel()->GetName(), "m_pButtonCancel");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KQConfirmLayerShowTest,
    testing::Values(ShowCase{"FileOnly", "KQConfirmLayer.ccbi",
                             [](const std::string& file) {
                                 // Only the file is named, so the text and the button keep what
                                 // the scene file holds.
                                 return KQConfirmLayer::Show(file, nullptr);
                             },
                             "Are you sure you want to leave?", "Yes", "Are you sure?"},
                    ShowCase{"Message", "ConfirmCommonLayer.ccbi",
                             [](const std::string& file) {
                                 // Replaces the text alone, and the button keeps the "OK" of its
                                 // file.
                                 return KQConfirmLayer::Show(file, "Change it in the app first!",
                                                             nullptr);
                             },
                             "Change it in the app first!", "OK", "Notice"},
                    ShowCase{"MessageAndOkText", "ConfirmArchiveSelect.ccbi",
                             [](const std::string& file) {
                                 return KQConfirmLayer::Show(file, "Level 40 on the server",
                                                             "Take it", nullptr);
                             },
                             "Level 40 on the server", "Take it", "Choose progress"},
                    ShowCase{"MessageWithoutText", "ConfirmLogout.ccbi",
                             [](const std::string& file) {
                                 // This file has no control for the message. The message is
                                 // dropped without harm, while the button still takes its new
                                 // text.
                                 return KQConfirmLayer::Show(file, "ignored", "Leave", nullptr);
                             },
                             nullptr, "Leave", "Log out"}),
    [](const auto& test) { return std::string(test.param.name); });

struct AnswerCase {
    const char* name;
    // A function and not a point, so that the tap happens inside the test, once the dialog is up.
    std::function<void()> press;
    const char* answered;
};

class KQConfirmLayerAnswerTest : public KQConfirmLayerTest,
                                 public testing::WithParamInterface<AnswerCase> {};

TEST_P(KQConfirmLayerAnswerTest, EachWayOutAnswersOnceAfterThePop) {
    KQConfirmLayer* dialog = shown("ConfirmUnregister.ccbi");
    GetParam().press();
    // No frame has run since the tap, so the answer comes within the press itself. The entry has
    // no "under a dialog", so the pop came before it.
    EXPECT_EQ(*journal, (CallJournal{GetParam().answered}));
    EXPECT_EQ(m_pIntro->heard, (CallJournal{"PressButton "}));
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays while \"Disappear\" plays";

    // The dialog is still visible here, so these taps do land on its buttons. They must not add a
    // second answer.
    view_testing::Tap(kOkButton);
    view_testing::Tap(kCancelButton);
    EXPECT_EQ(*journal, (CallJournal{GetParam().answered})) << "ignored during \"Disappear\"";
    frames(kDisappearFrames);
    // When "Disappear" has ended, the dialog leaves both the cache and the root node.
    EXPECT_EQ(m_pStack->findCachedDialog("ConfirmUnregister.ccbi"), nullptr);
    EXPECT_EQ(m_pStack->getRootNode()->children().size(), 1u) << "only the dim mask is left";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KQConfirmLayerAnswerTest,
    testing::Values(AnswerCase{"Ok", [] { view_testing::Tap(kOkButton); }, "first yes"},
                    AnswerCase{"Cancel", [] { view_testing::Tap(kCancelButton); }, "first no"},
                    AnswerCase{"Close", [] { view_testing::Tap(kCloseItem); }, "first no"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KQConfirmLayerTest, NeitherTheBackKeyNorAPressDuringAppearAnswers) {
    KQConfirmLayer* dialog = KQConfirmLayer::Show(KQConfirmLayer::kFileName, answer("first"));
    // Stops one frame before "Appear" ends, at 17 of 18, so the tap comes at the last moment when
    // it must still be ignored.
    frames(kAppearFrames - 1);
    view_testing::Tap(kOkButton);
    frames(1);
    engine::keys().pressBack();
    EXPECT_TRUE(journal->empty());
    EXPECT_EQ(m_pStack->getTopDialog(), dialog);
    // The same tap now answers, which shows that the earlier silence came from the timing and not
    // from a missed button.
    view_testing::Tap(kOkButton);
    EXPECT_EQ(*journal, (CallJournal{"first yes"}));
}

TEST_F(KQConfirmLayerTest, TheAnswerMayCloseTheDialogBelow) {
    sceneFile("Conflict.ccbi", DialogScene("RecordingDialog"));
    m_pStack->pushDialog("Conflict.ccbi");
    frames(30);
    KQConfirmLayer::Show(KQConfirmLayer::kFileName, [this](bool) {
        // The confirmation is off the stack by the time the answer runs, so the top dialog is the
        // one below it and can be closed from here.
        KQCCBDialog* below = m_pStack->getTopDialog();
        journal->push_back(below ? below->GetFileName() : "nothing");
        below->PlayAnimation(KQCCBDialog::kDisappear);
        m_pStack->popDialog();
    });
    frames(kAppearFrames);
    view_testing::Tap(kCancelButton);
    EXPECT_EQ(*journal, (CallJournal{"Conflict.ccbi"}));
    // Both dialogs are gone after a single tap: one popped by itself, the other by the answer.
    EXPECT_EQ(m_pStack->getTopDialog(), nullptr);
}

TEST_F(KQConfirmLayerTest, AnAnswerThatAsksAgainKeepsTheNewQuestionOpen) {
    KQConfirmLayer* dialog = KQConfirmLayer::Show(KQConfirmLayer::kFileName, [this](bool yes) {
        journal->push_back(yes ? "first yes" : "first no");
        // Asks again with the same file from inside the first answer, while the first dialog has
        // yet to disappear.
        KQConfirmLayer::Show(KQConfirmLayer::kFileName, "Really?", answer("second"));
    });
    frames(kAppearFrames);
    view_testing::Tap(kOkButton);
    // The second question reuses the cached object, so both questions share one pointer.
    EXPECT_EQ(m_pStack->getTopDialog(), dialog) << "still cached while \"Disappear\" played";

    // 18 + 12 frames outlast both timelines. If the end of the first "Disappear" still took
    // effect, it would hide or remove the dialog that now holds the new question.
    frames(kAppearFrames + kDisappearFrames);
    EXPECT_EQ(m_pStack->getTopDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->GetText()->getString(), "Really?");
    view_testing::Tap(kCloseItem);
    EXPECT_EQ(*journal, (CallJournal{"first yes", "second no"}));
}

TEST_F(KQConfirmLayerTest, AClosedQuestionIsReadFromItsFileAgain) {
    // The answer is null on purpose, and the tap on OK below must cope with that.
    KQConfirmLayer::Show(KQConfirmLayer::kFileName, "Leave the level?", "Leave", nullptr);
    frames(kAppearFrames);
    view_testing::Tap(kOkButton);
    // Waits until the dialog has left the cache. Shown again any earlier, it would be the same
    // object as in the test above.
    frames(kDisappearFrames);

    KQConfirmLayer* again = KQConfirmLayer::Show(KQConfirmLayer::kFileName, answer("again"));
    // The message and button text of the first call are gone, and the file's own texts are back.
    EXPECT_EQ(again->GetText()->getString(), "Are you sure you want to leave?");
    EXPECT_EQ(again->GetButtonOK()->getString(), "Yes");
    frames(kAppearFrames);
    view_testing::Tap(kOkButton);
    EXPECT_EQ(*journal, (CallJournal{"again yes"})) << "an empty answer did nothing";
}

TEST_F(KQConfirmLayerTest, QuittingEndsTheDirectorOnlyOnYes) {
    KQConfirmLayer::ShowQuitGame();
    frames(kAppearFrames);
    view_testing::Tap(kCancelButton);
    frames(kDisappearFrames);
    // Declining has closed the question but left the director running, so the same question can be
    // asked a second time.
    EXPECT_FALSE(engine::Director::shared().areFramesStopped());

    KQConfirmLayer::ShowQuitGame();
    frames(kAppearFrames);
    view_testing::Tap(kOkButton);
    // The director gets one frame to carry out its end before its state is read.
    frames(1);
    EXPECT_TRUE(engine::Director::shared().areFramesStopped());
    EXPECT_EQ(engine::Director::shared().runningScene(), nullptr);
}

// The platform's exit request without a carrier SDK, answered by the game's question.
TEST_F(KQConfirmLayerTest, TheExitRequestAsksToQuitAndYesEndsTheDirector) {
    // The platform code does not know the dialog. It calls whatever function is set here when an
    // exit is asked for.
    KQPlatformUtil::SetExitConfirmation([] { KQConfirmLayer::ShowQuitGame(); });
    KQPlatformUtil::exitHeGameSdk();
    KQCCBDialog* question = m_pStack->getTopDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetFileName(), KQConfirmLayer::kFileName);
    frames(kAppearFrames);
    view_testing::Tap(kOkButton);
    frames(1);
    EXPECT_TRUE(engine::Director::shared().areFramesStopped());
}

TEST_F(KQConfirmLayerTest, WithoutARunningSceneNothingShowsAndOneLineSaysSo) {
    // Leaves the running scene, so there is no stack to push a dialog on.
    leave();
    LogCapture log;
    EXPECT_EQ(KQConfirmLayer::Show(KQConfirmLayer::kFileName, "text", answer("none")), nullptr);
    // The count is asserted first, because the next line reads entry 0.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, 2);
    EXPECT_TRUE(log.contains(KQConfirmLayer::kFileName));
}

TEST_F(KQConfirmLayerTest, AFileThatIsNoConfirmDialogIsFatal) {
    // The root of this file is a RecordingDialog. It loads as a dialog but is no KQConfirmLayer,
    // so Show stops instead of returning null as it does without a scene.
    sceneFile("Journal.ccbi", DialogScene("RecordingDialog"));
    EXPECT_FATAL(KQConfirmLayer::Show("Journal.ccbi", nullptr), "failed to load confirm layer");
}

}  // namespace
