// The group share on the demo "BandListShare.ccbi" (its loader registered here, as the game
// registers none) with the recording network answering the groups when the test says: the
// last group on top and chosen, the tick moved by a tap, no group, the post under the overlay,
// and groups that arrive after the dialog is gone.
#include "Classes/View/Dialogs/KQBandListShareLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "SocialDialogStage.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/text/SystemFontLabel.h"
#include "support/LogCapture.h"
#include "support/Social/FakeSocialBand.h"

namespace {

// Drives the dialog through its own handlers while the fake social manager keeps the request for
// groups until a test answers it. A test loads the dialog, pushes it, runs the appear frames and
// then calls answer(), which hands groups made here to the stored callback. The rows are read back
// as one string of names and one of ticks, so order and selection are checked together. The id is
// the name behind "id-", so an expectation shows which of the two the dialog used.
std::vector<std::shared_ptr<KQSocialBand>> Bands(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<KQSocialBand>> bands;
    for (const std::string& name : names) {
        bands.push_back(std::make_shared<testing_support::FakeSocialBand>("id-" + name, name));
    }
    return bands;
}

class KQBandListShareLayerTest : public view_testing::SocialDialogStage {
protected:
    void SetUp() override {
        SocialDialogStage::SetUp();
        engine::LoaderRegistry::shared().add("KQBandListShareLayer",
                                             KQBandListShareLayerLoader::loader());
    }
    // The dialog is loaded but not pushed, so a test can still set the share text before it
    // appears.
    KQBandListShareLayer* openShare() {
        auto* dialog = dynamic_cast<KQBandListShareLayer*>(
            m_pScene->loadFromFile(KQBandListShareLayer::kFileName));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Answers the dialog's question for the groups.
    void answer(const std::vector<std::string>& names) {
        // back() on an empty vector is undefined, hence the check first. A failed ASSERT leaves
        // only this helper, not the calling test.
        ASSERT_FALSE(parts->socialManager->bandFetches.empty());
        // The callback runs inside this call, so the rows can be read as soon as answer() returns.
        parts->socialManager->bandFetches.back()(Bands(names));
    }
    static std::string names(KQBandListShareLayer* dialog) {
        std::string seen;
        for (KQCCBAnimNode* row : dialog->GetRows()) {
            seen += dynamic_cast<engine::SystemFontLabel*>(row->GetNodeHelper().GetVar("Name"))
                        ->string();
        }
        return seen;
    }
    static std::string ticks(KQBandListShareLayer* dialog) {
        std::string seen;
        for (KQCCBAnimNode* row : dialog->GetRows()) {
            // One character per row from the top down: "x.." means three rows with the first
            // ticked.
            seen += row->GetNodeHelper().GetVar("Tick")->isVisible() ? "x" : ".";
        }
        return seen;
    }
};

TEST_F(KQBandListShareLayerTest, TheLastGroupIsOnTopAndChosenAndATapMovesTheTick) {
    KQBandListShareLayer* dialog = openShare();
    m_pScene->pushDialog(dialog);
    frames(kAppearFrames);
    EXPECT_TRUE(dialog->GetRows().empty());
    answer({"A", "B", "C"});
    EXPECT_EQ(names(dialog), "CBA");
    // The ids run in the same order as the rows, so the selected index fits both lists.
    EXPECT_EQ(dialog->GetRowIds(), (std::vector<std::string>{"id-C", "id-B", "id-A"}));
    EXPECT_EQ(dialog->GetSelected(), 0);
    EXPECT_EQ(ticks(dialog), "x..");
    // 3 rows of 105 over a 280-high view.
    EXPECT_FLOAT_EQ(dialog->GetRows()[0]->position().y, 315.0f - 52.5f);
    // Positions are row centres measured up from the bottom of the content. With 3 x 105 = 315,
    // row 0 sits at 262.5 and row 2 at 315 - 210 - 52.5 = 52.5.
    EXPECT_FLOAT_EQ(dialog->GetRows()[2]->position().y, 52.5f);

    engine::Node* second = dialog->GetRows()[1]->GetNodeHelper().GetVar("Back");
    EXPECT_EQ(second->tag(), 1);
    dialog->onSelectItem(second);
    EXPECT_EQ(ticks(dialog), ".x.");
    // A second tap on the chosen row must leave it chosen; the tick does not toggle off.
    dialog->onSelectItem(second);
    EXPECT_EQ(ticks(dialog), ".x.");
    EXPECT_EQ(dialog->GetSelected(), 1);
}

TEST_F(KQBandListShareLayerTest, OkClosesThenPostsToTheChosenGroupUnderTheOverlay) {
    KQBandListShareLayer* dialog = openShare();
    dialog->setShareTitleMessage("Title", "Message", "Link");
    m_pScene->pushDialog(dialog);
    frames(kAppearFrames);
    answer({"A", "B"});
    dialog->onOK(nullptr);
    EXPECT_EQ(top(), "-");
    // The answer was A then B, so B is on top and is the group chosen without a tap.
    EXPECT_TRUE(journalHas("KQSocialManager::PostBandGameMessage id-B Title | Message | Link"));
    EXPECT_TRUE(waiting());
    // The overlay has to go down even when the completion is called with false. It is up from the
    // post until this call.
    parts->socialManager->bandPostCompletions.at(0)(false);
    EXPECT_FALSE(waiting());
}

TEST_F(KQBandListShareLayerTest, NoGroupGivesNoRowAndOkPostsNothing) {
    KQBandListShareLayer* dialog = openShare();
    m_pScene->pushDialog(dialog);
    frames(kAppearFrames);
    answer({});
    EXPECT_TRUE(dialog->GetRows().empty());
    // -1 stands for no selection, since 0 is already the first row.
    EXPECT_EQ(dialog->GetSelected(), -1);
    testing_support::LogCapture log;
    dialog->onOK(nullptr);
    EXPECT_EQ(top(), "-");
    EXPECT_TRUE(parts->socialManager->bandPostCompletions.empty());
    EXPECT_TRUE(log.contains("KQBandListShareLayer::onOK: no group chosen, nothing posted"));
}

TEST_F(KQBandListShareLayerTest, GroupsThatArriveAfterTheDialogIsGoneAreDropped) {
    KQBandListShareLayer* dialog = openShare();
    m_pScene->pushDialog(dialog);
    frames(kAppearFrames);
    dialog->onClose(nullptr);
    // Running out the disappear frames matters: the answer below must reach a dialog that has left
    // the scene, not one still closing.
    frames(kDisappearFrames);
    ASSERT_EQ(top(), "-");
    answer({"A"});
    EXPECT_EQ(top(), "-");
}

}  // namespace
