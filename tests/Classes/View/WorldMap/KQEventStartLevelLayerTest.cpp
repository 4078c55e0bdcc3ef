// The weekly event's pre-level dialog on the game runtime: a level the player has no record of
// closes the dialog once per opening, and only while the dialog is still on top; a level
// granting more item kinds than the dialog has slots is fatal.

#include "Classes/View/WorldMap/KQEventStartLevelLayer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "LevelFlowDialogStage.h"
#include "support/Fatal.h"

namespace {

constexpr int kAppearFrames = 18;
constexpr int kDisappearFrames = 12;
constexpr int32_t kEventLevel = 10001;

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

TEST_F(KQEventStartLevelLayerTest, AnEventLevelGrantingMoreThanFourItemKindsIsFatal) {
    auto* dialog = loadAs<KQEventStartLevelLayer>(KQEventStartLevelLayer::kEventFileName);
    ASSERT_NE(dialog, nullptr);
    Json::Value row;
    row["ID"] = kEventLevel;
    row["Show_id"] = 1;
    row["Cloud_id"] = 1;
    row["LevelType"] = 0;
    row["LevelFile"] = "levels/level_001.bin";
    row["AvaiableItems"] = "1,1,1,1,1";
    // The end of the map makes the rows before it event levels.
    Json::Value end;
    end["ID"] = kEventLevel + 1;
    end["LevelType"] = KQLEVEL_TYPE_END_OF_MAP;
    end["AvaiableItems"] = "0,0,0,0,0";
    Json::Value rows(Json::arrayValue);
    rows.append(row);
    rows.append(end);
    auto table = std::make_shared<KQLevelLogic::WeekTable>();
    // Level 1's file, read from where the world levels are read.
    table->SetFileSource(m_pRuntime->GetLevelLogic()->GetLevelEntry(1)->m_pFileSource);
    ASSERT_TRUE(table->LoadLevels(rows));
    // Bound only in the dying process, so the other tests keep the runtime's own table.
    EXPECT_FATAL(
        {
            m_pRuntime->GetLevelLogic()->BindWeekTable(table);
            dialog->InitByLevel(kEventLevel);
        },
        "item number error");
}

}  // namespace
