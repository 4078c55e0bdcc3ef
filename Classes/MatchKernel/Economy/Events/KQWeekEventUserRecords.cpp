/*
 * Joins two sources of rank data: the player's own record, rebuilt locally from his progress data,
 * and the other records, parsed from reply elements. Lookups prefer the local record, and the
 * level queries build their lists from both. The lists hold plain pointers to m_aRecords elements
 * and to m_kPlayer, so they hold good only while those stay in place.
 */
#include "KQWeekEventUserRecords.h"

#include <algorithm>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"

namespace {

std::shared_ptr<KQLevelLogic> LevelLogic() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime != nullptr ? runtime->GetLevelLogic() : nullptr;
}

}  // namespace

// The id is stored first because UpdatePlayerFBScore copies it into the fresh record. That record
// is filled before ResetFor starts the list anew.
void KQWeekEventUserRecords::Init(const std::string& playerId,
                                  const std::shared_ptr<KQUserDataBase>& playerData) {
    m_strPlayerId = playerId;
    UpdatePlayerFBScore(playerData);
    ResetFor(playerId);
}

// Parse does not fill the stars, so they are computed here from the level scores. The total score
// stays as the reply gave it, unlike the player's, which is recalculated.
KQWEEK_FRIEND_GAME_DATA KQWeekEventUserRecords::ReadRecord(const Json::Value& element) const {
    KQWEEK_FRIEND_GAME_DATA record;
    record.Parse(element);
    record.m_iTotalStars = record.CalcTotalStar(LevelLogic().get());
    return record;
}

// Starts from a blank record, so null data leaves just the id with zero values. Level and level
// scores must be set before CalcTotalScore, which reads both.
void KQWeekEventUserRecords::UpdatePlayerFBScore(
    const std::shared_ptr<KQUserDataBase>& playerData) {
    m_kPlayer = KQWEEK_FRIEND_GAME_DATA();
    m_kPlayer.m_strSocialId = m_strPlayerId;
    if (playerData == nullptr) {
        return;
    }
    const std::shared_ptr<KQLevelLogic> levelLogic = LevelLogic();
    m_kPlayer.m_iCurrentLevel = playerData->GetCurrentLevel();
    m_kPlayer.m_kLevelScores = playerData->GenLevelScoreDataMap();
    m_kPlayer.m_iTotalStars = m_kPlayer.CalcTotalStar(levelLogic.get());
    m_kPlayer.CalcTotalScore(levelLogic.get());
    for (int32_t kind = 0; kind < 3; ++kind) {
        m_kPlayer.m_aMedals[static_cast<std::size_t>(kind)] = playerData->GetMedalNum(kind);
    }
}

const KQWEEK_FRIEND_GAME_DATA* KQWeekEventUserRecords::GetUserScore(const std::string& id) const {
    if (id == m_strPlayerId) {
        return &m_kPlayer;
    }
    const auto found = m_mapIdToIndex.find(id);
    return found != m_mapIdToIndex.end() ? &m_aRecords[found->second] : nullptr;
}

void KQWeekEventUserRecords::InsertPlayerAtRank(int32_t rank) {
    // Removal comes first, so that the rank counts places among the others and the player cannot
    // appear twice.
    std::erase_if(m_aView,
                  [this](const auto* record) { return record->m_strSocialId == m_strPlayerId; });
    if (rank < 1) {
        return;
    }
    const auto position = static_cast<std::size_t>(rank - 1);
    // With three others in the view, rank 4 (position 3) appends the player, while rank 5 leaves
    // him out, since an insert past the end would be invalid.
    if (position <= m_aView.size()) {
        m_aView.insert(m_aView.begin() + static_cast<std::ptrdiff_t>(position), &m_kPlayer);
    }
}

KQWeekEventUserRecords::View KQWeekEventUserRecords::GetDataByLevel(int32_t levelId) const {
    View records;
    if (m_strPlayerId.empty()) {
        return records;
    }
    for (const KQWEEK_FRIEND_GAME_DATA& record : m_aRecords) {
        // Presence counts here, so a stored score of 0 is listed too; the player below needs a
        // non-zero one.
        if (record.m_kLevelScores.contains(levelId)) {
            records.push_back(&record);
        }
    }
    if (m_kPlayer.GetScoreOfLevel(levelId) != 0) {
        records.push_back(&m_kPlayer);
    }
    std::sort(records.begin(), records.end(), [levelId](const auto* a, const auto* b) {
        return a->GetScoreOfLevel(levelId) > b->GetScoreOfLevel(levelId);
    });
    return records;
}

// Walks m_aRecords and not the view, so places set by InsertPlayerAtRank have no effect on the
// order.
KQWeekEventUserRecords::View KQWeekEventUserRecords::GetDataUnderLevel(int32_t level) const {
    View records;
    if (m_strPlayerId.empty()) {
        return records;
    }
    for (const KQWEEK_FRIEND_GAME_DATA& record : m_aRecords) {
        if (record.m_strSocialId != m_strPlayerId && record.m_iCurrentLevel <= level) {
            records.push_back(&record);
        }
    }
    return records;
}
