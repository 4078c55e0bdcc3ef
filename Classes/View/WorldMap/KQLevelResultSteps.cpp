/*
 * Gives both result dialogs one way to find the level they report and to print its name. The
 * lookup ends in a hard check, so callers use the pointer untested.
 */
#include "KQLevelResultSteps.h"

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/View/Framework/KQLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"

std::shared_ptr<KQLevelRuntime> KQRequireResultLevel() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    QOR_REQUIRE(level != nullptr, "current level is null");
    return level;
}

void KQShowLevelName(const KQLevelRuntime& level, KQLabel* missionLabel, KQLabel* levelLabel) {
    const bool obstacle = level.IsObstacleLevel();
    missionLabel->setVisible(obstacle);
    levelLabel->setVisible(!obstacle);
    const LEVEL_TABLE_ENTRY* entry = level.GetLevelEntry();
    // A level without a table entry is shown with number 0.
    const int32_t showId = entry ? entry->m_iShowId : 0;
    if (obstacle) {
        // Missions count from 0 inside and from 1 on screen: shown id 5 with index 2 reads
        // "Roadblock 5-3".
        missionLabel->setString(FillPlaceholders(
            STR("Roadblock %d-%d"),
            {ConvertToStr(showId), ConvertToStr(level.GetObstacleLevelIndex() + 1)}));
    } else {
        // The level's own text is the localization key, and the shown id fills its placeholder.
        levelLabel->setString(
            FillPlaceholders(STR(level.GetLevelShowIDStr().c_str()), {ConvertToStr(showId)}));
    }
}
