// Level records of the world progress record, the level reached and the login repair of both.

#include <algorithm>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorBIAnalytics.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Fruit paid for reaching 0, 1, 2 and 3 stars the first time.
constexpr std::array<int32_t, 4> kFruitByStar = {0, 50, 100, 200};

}  // namespace

// Gate to the level records: an id that is neither a world level nor a balloon level aborts, and
// so does a missing level logic. The id is only checked; the map returned holds the records of all
// levels.
std::map<int32_t, KQUserDataBase::LEVEL_DATA>& KQUserData::GetLevelMapByID(int32_t levelId) {
    const auto runtime = KQGameRuntime::GetInstance();
    const auto levelLogic = runtime != nullptr ? runtime->GetLevelLogic() : nullptr;
    if (levelLogic == nullptr ||
        !(levelLogic->LevelWorldExists(levelId) || levelLogic->IsBalloonLevel(levelId))) {
        QOR_CONTEXT().print_current_val(levelId, "iLevelId");
        AbortWithError("UserData can only handle world levels");
    }
    return m_mapLevelRecords;
}

// Gives null for a level without a record and adds none. The pointer leads into the map and stays
// valid until that record is erased, which FixIncorrectLevelRecords can do.
KQUserDataBase::LEVEL_DATA* KQUserData::GetLevelData(int32_t levelId) {
    auto& records = GetLevelMapByID(levelId);
    const auto record = records.find(levelId);
    return record != records.end() ? &record->second : nullptr;
}

// Records a result by keeping the best: a replay with fewer stars or a lower score lowers nothing.
// Fruit is paid only for stars not reached before, and fruitByStar returns the amount per star.
// Rising from 0 to 2 stars adds 50 + 100 = 150 fruit.
void KQUserData::UpdateLevelData(int32_t levelId, int32_t score, KQLEVEL_STAR_LEVEL star,
                                 std::array<int32_t, 4>& fruitByStar) {
    ScopeGuard guard = GuardChange();
    LEVEL_DATA& record = GetLevelMapByID(levelId)[levelId];
    record.m_bIsOpened = true;
    // Read before the record is raised; afterwards the old and new stars would be equal and no
    // fruit would be paid.
    const int32_t oldStar = record.m_iStar;
    record.m_iStar = std::max<int32_t>(oldStar, star);
    record.m_iHighScore = std::max(record.m_iHighScore, score);
    const int32_t iAddFruit = CalcFruitRewardByStarChange(oldStar, star, fruitByStar);
    if (iAddFruit < 0) {
        QOR_CONTEXT().print_current_val(iAddFruit, "iAddFruit");
        AbortWithError("Fruit to add should be >= 0");
    }
    m_iFruitCount += iAddFruit;
}

// Pays each star above the old count up to the new one and overwrites all four entries. From 1 to
// 3 stars fills in 0, 0, 100, 200 and returns 300; an equal or lower new count gives zeros.
int32_t KQUserData::CalcFruitRewardByStarChange(int32_t oldStar, int32_t newStar,
                                                std::array<int32_t, 4>& fruitByStar) {
    int32_t total = 0;
    for (int32_t star = 0; star < 4; ++star) {
        fruitByStar[star] = oldStar < star && star <= newStar ? kFruitByStar[star] : 0;
        total += fruitByStar[star];
    }
    return total;
}

void KQUserData::AddLevelFailed(int32_t levelId) {
    ScopeGuard guard = GuardChange();
    // Failures count only at the level the player stands at, so losing a replay of an earlier
    // level leaves its record unchanged.
    if (!IsCurrentLevel(levelId)) {
        return;
    }
    LEVEL_DATA& record = GetLevelMapByID(levelId)[levelId];
    ++record.m_iFailedTimes;
    record.m_bIsOpened = true;
    QorLog("After add level failed count, level data failed times is %d", record.m_iFailedTimes);
}

std::map<int32_t, int32_t> KQUserData::GenLevelScoreDataMap() const {
    std::map<int32_t, int32_t> scores;
    for (const auto& [levelId, record] : m_mapLevelRecords) {
        scores[levelId] = record.m_iHighScore;
    }
    return scores;
}

int32_t KQUserData::GetCurrentLevel() const {
    return m_iCurrentLevelId;
}

void KQUserData::SetCurrentLevel(int32_t levelId, bool /*flag*/) {
    ScopeGuard guard = GuardChange();
    // The help count belongs to one level, so it restarts only when the level really changes;
    // setting the same level again keeps it.
    if (levelId != m_iCurrentLevelId) {
        m_iCurrentLevelId = levelId;
        m_iCurrentLevelHelpCount = 0;
    }
    // The obstacle record belongs to the level the player stands at.
    m_obstacleLevelData.DeactiveObstacleLevel();
    QorBIAnalytics::setLevel(m_iCurrentLevelId);
}

// Brings the level reached and the records into agreement, then moves the player on if the current
// level is already done. With level 5 reached and records 1, 2 and 7, record 7 is dropped and 3
// and 4 are filled in. It returns true on each path.
bool KQUserData::FixIncorrectLevelRecords(const KQLevelTable<LEVEL_WORLD_TABLE_ENTRY>* worldTable) {
    ScopeGuard guard = GuardChange();
    // Comes first because the steps below take their bounds from the level reached, which must be
    // at least 1.
    m_iCurrentLevelId = std::max(m_iCurrentLevelId, 1);
    std::erase_if(m_mapLevelRecords, [this](const auto& record) {
        return record.first < 1 || record.first > m_iCurrentLevelId;
    });
    // Stops short of the current level, as reaching it does not prove it was won. Filled-in levels
    // get one star and a score of 100, and no fruit is paid for them.
    for (int32_t levelId = 1; levelId < m_iCurrentLevelId; ++levelId) {
        if (!m_mapLevelRecords.contains(levelId)) {
            LEVEL_DATA& record = m_mapLevelRecords[levelId];
            record.m_bIsOpened = true;
            record.m_iStar = 1;
            record.m_iHighScore = 100;
            record.m_iFailedTimes = 0;
        }
    }
    const LEVEL_WORLD_TABLE_ENTRY* row =
        worldTable != nullptr ? worldTable->GetLevelByID(m_iCurrentLevelId) : nullptr;
    // Without a table row the level's type is unknown, so the player stays where they are.
    if (row == nullptr) {
        return true;
    }
    // An obstacle level is left by clearing it through the quest or through helpers; stars on its
    // record do not count.
    if (row->m_iLevelType == KQLEVEL_TYPE_OBSTACLE) {
        if (m_obstacleLevelData.IsClearedForQuest() ||
            m_obstacleLevelData.IsClearedForHelpUsers()) {
            AdvanceFromObstacleLevel();
        }
        return true;
    }
    // A star on the current level means it was won without the player being moved on. Level 8 with
    // 2 stars becomes 9, one step per call, and an end-of-map level is never passed.
    const auto record = m_mapLevelRecords.find(m_iCurrentLevelId);
    if (record != m_mapLevelRecords.end() && record->second.m_iStar >= 1 &&
        row->m_iLevelType != KQLEVEL_TYPE_END_OF_MAP) {
        ++m_iCurrentLevelId;
    }
    return true;
}
