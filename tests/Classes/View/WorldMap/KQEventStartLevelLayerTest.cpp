// The weekly event's pre-level dialog on the game runtime: a level the player has no record of
// closes the dialog once per opening, and only while the dialog is still on top.

#include "Classes/View/WorldMap/KQEventStartLevelLayer.h"

#include <gtest/gtest.h>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "LevelFlowDialogStage.h"

namespace {

constexpr int kAppearFrames = 18;
constexpr int kDisappearFrames = 12;

class KQEventStartLevelLayerTest : public view_testing::LevelFlowDialogStage {
protected:
    // Level 1 has no record in the event player data.
    KQEventStartLevelLayer* opened() {
        auto* dialog = loadAs<KQEventStartLevelLayer>(KQEventStartLevelLayer::kEventFileName);
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->InitByLevel(1));
        runningLayer()->pushDialog(dialog);
        return dialog;
    }
};

TEST_F(KQEventStartLevelLayerTest, AMissingRecordClosesTheDialogOnce) {
    KQEventStartLevelLayer* dialog = opened();
    EXPECT_TRUE(dialog->IsCloseQueued());
    frames(1);
    EXPECT_EQ(top(), nullptr) << "closed when the message was handled";
    KQCCBDialog* box = runningLayer()->pushDialog("MessageBox.ccbi");
    frames(kAppearFrames + kDisappearFrames);
    EXPECT_EQ(top(), box) << "no second close reaches the dialog above";
}

TEST_F(KQEventStartLevelLayerTest, TheCloseLeavesADialogThatCoveredItAlone) {
    KQEventStartLevelLayer* dialog = opened();
    KQCCBDialog* box = runningLayer()->pushDialog("MessageBox.ccbi");
    frames(1);
    EXPECT_EQ(top(), box);
    EXPECT_TRUE(dialog->IsInActiveStack());
    runningLayer()->popDialog();
    frames(kAppearFrames + kDisappearFrames);
    EXPECT_EQ(top(), dialog) << "asked every frame, the close is queued once per opening";
    EXPECT_TRUE(dialog->IsCloseQueued());
}

}  // namespace
