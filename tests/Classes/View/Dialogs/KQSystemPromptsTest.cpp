// The terms of use and the version prompt on their demo files: OK only after both ticks and
// then the stored acceptance; an optional update closed every way, a forced one by none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/View/Dialogs/KQToULayer.h"
#include "Classes/View/Dialogs/KQVersionUpdateLayer.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "MetaDialogStage.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/widgets/Button.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Taps go by position, not by member, so these points have to match the layout of the demo files;
// a widget moved there must be moved here too.
constexpr engine::Point kCheck1{100, 300};
constexpr engine::Point kCheck2{100, 240};
constexpr engine::Point kMore1{220, 300};
constexpr engine::Point kOk{160, 120};
constexpr engine::Point kUpdate{100, 120};
constexpr engine::Point kCancel{220, 120};
constexpr engine::Point kCloseItem{290, 400};

class KQSystemPromptsTest : public view_testing::MetaDialogStage {
protected:
    void SetUp() override {
        MetaDialogStage::SetUp();
        open();
    }
    static bool shown(KQCCBDialog* dialog, const std::string& member) {
        return dialog->GetNodeHelper().GetVar(member)->isVisible();
    }
    // The prompt goes through the view manager and is then picked off the top of the scene. Any
    // other dialog there, or none, gives null, so the callers assert the result first. The frames
    // let the appearing run out before a test taps.
    KQVersionUpdateLayer* prompt(bool forced) {
        KQViewManagerImpl::GetInstance()->ShowVersionUpdateLayer(forced, "https://update.test/");
        auto* dialog = dynamic_cast<KQVersionUpdateLayer*>(m_pScene->getTopDialog());
        frames(kAppearFrames);
        return dialog;
    }
};

TEST_F(KQSystemPromptsTest, TheTermsNeedBothTicksBeforeOkStoresThem) {
    auto* terms = push<KQToULayer>(KQToULayer::kFileName);
    ASSERT_NE(terms, nullptr);
    auto* ok = dynamic_cast<engine::Button*>(terms->GetNodeHelper().GetVar("m_pOKButton"));
    EXPECT_FALSE(ok->isEnabled());
    tap(kCheck1);
    // The point beside the first box must leave its tick alone; if it toggled the box as well, the
    // tick would be gone in the next check.
    tap(kMore1);
    EXPECT_TRUE(shown(terms, "m_pTick1"));
    EXPECT_FALSE(ok->isEnabled());
    // Called in code because the disabled button takes no tap: the handler has to check both ticks
    // by itself.
    terms->onOK(nullptr);
    EXPECT_EQ(m_pScene->getTopDialog(), terms) << "one tick is not enough";
    // The second box goes on and off again, and the third tap leaves it on, so OK is enabled with
    // both ticks showing.
    tap(kCheck2);
    tap(kCheck2);
    EXPECT_FALSE(shown(terms, "m_pTick2")) << "a second tick unticks";
    tap(kCheck2);
    EXPECT_TRUE(ok->isEnabled());
    // Started just before the tap, so the logged line can come only from accepting.
    LogCapture log;
    tap(kOk);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_TRUE(log.contains("Setting tou"));
    EXPECT_TRUE(runtime->GetSetting()->IsToUAccepted());
}

TEST_F(KQSystemPromptsTest, AnOptionalUpdateClosesByEachWayAndUpdateOpensThePage) {
    const struct {
        const char* name;
        std::function<void()> press;
        // Whether this way of closing also opens the update page; just the update button does.
        bool page;
    } ways[] = {{"update", [] { tap(kUpdate); }, true},
                {"cancel", [] { tap(kCancel); }, false},
                {"close", [] { tap(kCloseItem); }, false},
                {"back", [] { engine::keys().pressBack(); }, false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        KQVersionUpdateLayer* dialog = prompt(false);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(shown(dialog, "m_pCloseMenuItem"));
        // A new capture for each way, or the page opened by the first would still be found in the
        // rounds after it.
        LogCapture log;
        way.press();
        EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
        EXPECT_EQ(log.contains("GoUpdate: https://update.test/"), way.page);
        // The disappearing runs out before the next round shows its prompt.
        frames(kDisappearFrames);
    }
}

TEST_F(KQSystemPromptsTest, AForcedUpdateIgnoresCloseBackAndCancelAndStaysAfterUpdate) {
    KQVersionUpdateLayer* dialog = prompt(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(shown(dialog, "m_pCloseMenuItem"));
    // The close item is hidden in a forced prompt, so its handler is called directly: hiding alone
    // would not be enough to refuse it.
    dialog->onClose(nullptr);
    engine::keys().pressBack();
    tap(kCancel);
    // One check covers the three attempts, as any of them getting through would have taken the
    // prompt off the top.
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    LogCapture log;
    tap(kUpdate);
    EXPECT_TRUE(log.contains("GoUpdate: https://update.test/"));
    // Opening the page does not count as having updated, so the prompt still blocks the game.
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
}

TEST_F(KQSystemPromptsTest, MissingMembersAreFatal) {
    // Each file lacks one member, and the loss is fatal while the file loads, before the dialog
    // could be pushed.
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQToULayer::kFileName, "m_pOKButton")),
                 "Miss control!");
    EXPECT_FATAL(
        m_pScene->loadFromFile(fileWithout(KQVersionUpdateLayer::kFileName, "m_pCloseMenuItem")),
        "Miss control!");
}

}  // namespace
