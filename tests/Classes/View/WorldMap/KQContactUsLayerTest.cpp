// The contact-us dialog's kinds of feedback and the daily bonus's received panel on the game
// runtime proper.
#include "Classes/View/WorldMap/KQContactUsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/WorldMap/KQDailyBonusReceivedLayer.h"
#include "FlowDialogStage.h"
#include "support/LogCapture.h"

namespace {

// Opens each dialog on the staged scene, calls its button handlers directly and reads the outcome
// from the name of the top dialog, where "-" means that none is open, and from the captured log. A
// mail counts as opened when a log line starts with "ContactUS: ", so the log must be captured
// from the start of the test. The received panel needs no stack: it is loaded from scene text
// written by the test.
class KQContactUsLayerTest : public view_testing::FlowDialogStage {
protected:
    // The support mails the platform opened (it logs each one).
    std::vector<std::string> mails() const {
        std::vector<std::string> opened;
        for (const std::string& line : m_kLog.texts()) {
            if (line.starts_with("ContactUS: ")) {
                opened.push_back(line);
            }
        }
        return opened;
    }
    testing_support::LogCapture m_kLog;
};

TEST_F(KQContactUsLayerTest, EachKindClosesAndMailsWithItsKind) {
    struct Row {
        void (KQContactUsLayer::*press)(engine::Node*);
        const char* kind;
    };
    const Row rows[] = {{&KQContactUsLayer::onAdvice, "[ADVICE]"},
                        {&KQContactUsLayer::onBugs, "[BUG]"},
                        {&KQContactUsLayer::onPurchaseFailed, "[IAP]"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // The log is kept for the whole test, so the mails of earlier rows are still in it; each
        // row compares with its own starting count, 0, 1 and 2.
        const std::size_t before = mails().size();
        m_pView->ShowContactUsLayer();
        auto* dialog = dynamic_cast<KQContactUsLayer*>(m_pScene->getTopDialog());
        ASSERT_NE(dialog, nullptr);
        (dialog->*row.press)(nullptr);
        EXPECT_EQ(top(), KQContactUsLayer::kFileName) << "nothing while it opens";
        EXPECT_EQ(mails().size(), before);
        frames(kAppearFrames);
        (dialog->*row.press)(nullptr);
        EXPECT_EQ(top(), "-");
        ASSERT_EQ(mails().size(), before + 1);
        EXPECT_NE(mails().back().find(row.kind), std::string::npos) << mails().back();
        // Once the closing frames have run the dialog has left the cache, so the next row opens a
        // new one that must appear again.
        frames(kDisappearFrames);
        EXPECT_EQ(m_pScene->findCachedDialog(KQContactUsLayer::kFileName), nullptr);
    }
}

TEST_F(KQContactUsLayerTest, CloseAndTheBackKeyOnlyClose) {
    auto* dialog = pushAs<KQContactUsLayer>(KQContactUsLayer::kFileName);
    dialog->onBackKey();
    EXPECT_EQ(top(), "-");
    frames(kDisappearFrames);
    dialog = pushAs<KQContactUsLayer>(KQContactUsLayer::kFileName);
    dialog->onClose(nullptr);
    EXPECT_EQ(top(), "-");
    EXPECT_TRUE(mails().empty());
}

TEST_F(KQContactUsLayerTest, TheReceivedPanelShowsShareHereAndKeepsAPanelWithoutEither) {
    // Share starts hidden and OK visible, so both expectations below can hold only if the update
    // changed the two nodes.
    const std::string panel = R"({"format": "scene/1", "root": {
        "class": "KQDailyBonusReceivedLayer", "kind": "layer", "children": [
          {"class": "Node", "kind": "node", "member": {"name": "m_pOk", "target": "root"}},
          {"class": "Node", "kind": "node", "member": {"name": "m_pShare", "target": "root"},
           "props": {"visible": false}}]}})";
    auto* received = dynamic_cast<KQDailyBonusReceivedLayer*>(
        m_pScene->loadFromFile(writableSceneFile("Received.ccbi", panel)));
    ASSERT_NE(received, nullptr);
    received->updateByIsGooglePlayerUserOnIos();
    EXPECT_FALSE(received->GetOk()->isVisible());
    EXPECT_TRUE(received->GetShare()->isVisible());

    std::string okOnly = panel;
    // Both names have 8 characters, so the swap leaves the rest of the text intact; no node is
    // then bound as m_pShare, and OK must stay visible because nothing could take its place.
    okOnly.replace(okOnly.find("m_pShare"), 8, "m_pOther");
    auto* partial = dynamic_cast<KQDailyBonusReceivedLayer*>(
        m_pScene->loadFromFile(writableSceneFile("ReceivedOkOnly.ccbi", okOnly)));
    ASSERT_NE(partial, nullptr);
    partial->updateByIsGooglePlayerUserOnIos();
    EXPECT_EQ(partial->GetShare(), nullptr);
    EXPECT_TRUE(partial->GetOk()->isVisible());
}

}  // namespace
