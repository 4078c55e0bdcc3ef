/*
 * Takes a level result made by a test to the dialog that presents it. wonResult builds the result,
 * startLevel puts it on the runtime's current level, and showSuccess or showFail then pushes the
 * dialog, so the level has to be started first. The world map is the stage's own recording one,
 * lent to the runtime between SetUp and TearDown.
 */
#include "LevelResultStage.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "engine/text/SystemFontLabel.h"

namespace view_testing {

void LevelResultStage::SetUp() {
    MetaDialogStage::SetUp();
    // View 1, the world map; the stage's own game scene replaces the one this makes.
    KQViewManagerImpl::GetInstance()->SwitchGameScene(LOADING_GUEST_LOGIN, 1);
    open();
    runtime->SetWorldMapLayer(&map);
    // Seeded last, so that numbers drawn while the scene opens do not shift the sequence a test
    // sees.
    KQRandomSeed(1);
}

void LevelResultStage::TearDown() {
    // The runtime holds only a pointer to the stage's map, so it is cleared before the stage goes.
    runtime->SetWorldMapLayer(nullptr);
    MetaDialogStage::TearDown();
}

KQLEVEL_RESULT LevelResultStage::wonResult(int32_t totalValue, int32_t stars, int32_t fruit) {
    KQLEVEL_RESULT result;
    result.bIsSucceed = true;
    result.aScoreValue = {100, 200, 300, 400};
    result.iTotalTargetValue = totalValue;
    result.iStar = stars;
    result.iScore = 12345;
    result.iLeftMoves = 7;
    // Star 3 takes the rest of the division: 36 splits into 12, 12 and 12, but 35 into 11, 11 and
    // 13. Index 0 stands for no star and gets none.
    result.aFruitGotByStar = {0, fruit / 3, fruit / 3, fruit - 2 * (fruit / 3)};
    return result;
}

std::shared_ptr<KQLevelRuntime> LevelResultStage::startLevel(const KQLEVEL_RESULT& result,
                                                             int32_t levelId) {
    // Reached, so that it may be played.
    if (runtime->GetUserData()->GetCurrentLevel() < levelId) {
        runtime->GetUserData()->SetCurrentLevel(levelId, false);
    }
    EXPECT_TRUE(runtime->StartLevelByID(levelId));
    std::shared_ptr<KQLevelRuntime> level = runtime->GetCurrentLevel();
    level->SetLevelResult(result);
    return level;
}

KQLevelSuccessLayer* LevelResultStage::showSuccess() {
    auto* dialog =
        dynamic_cast<KQLevelSuccessLayer*>(m_pScene->pushDialog(KQLevelSuccessLayer::kFileName));
    EXPECT_NE(dialog, nullptr);
    // The countdown is negative until the count-up starts; the loop stops on that frame, or after
    // kStatFrames if it does not come.
    for (int frame = 0; dialog && frame < kStatFrames && dialog->GetCountdown() < 0; ++frame) {
        frames(1);
    }
    return dialog;
}

KQLevelFailLayer* LevelResultStage::showFail() {
    return push<KQLevelFailLayer>(KQLevelFailLayer::kFileName);
}

std::string LevelResultStage::text(KQCCBDialog* dialog, const std::string& member) {
    // The member must be a SystemFontLabel, as the result of the cast is used directly.
    return dynamic_cast<engine::SystemFontLabel*>(dialog->GetNodeHelper().GetVar(member))->string();
}

bool LevelResultStage::shown(KQCCBDialog* dialog, const std::string& member) {
    return dialog->GetNodeHelper().GetVar(member)->isVisible();
}

}  // namespace view_testing
