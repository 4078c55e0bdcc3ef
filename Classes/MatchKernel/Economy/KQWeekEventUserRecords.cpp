/*
 * Keeps one weekly ranking as parsed records, an index from social id to record position, and a
 * view of pointers that sets the display order. Init stores the player's id and builds his own
 * record; score arrays are then parsed into the records, and the view is rebuilt from them. Rank
 * queries read the view, while the level queries scan the records. Pointers handed out for records
 * hold only until the records next change.
 */
#include "KQWeekEventUserRecords.h"

#include <algorithm>

#include "Classes/MatchKernel/Runtime/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/KQUserDataBase.h"

namespace {

std::shared_ptr<KQLevelLogic> LevelLogic() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime != nullptr ? runtime->GetLevelLogic() : nullptr;
}

void SortByScore(KQWeekEventUserRecords::View& view) {
    std::sort(view.begin(), view.end(),
              [](const KQWEEK_FRIEND_GAME_DATA* a, const KQWEEK_FRIEND_GAME_DATA* b) {
                  return a->m_iScore > b->m_iScore;
              });
}

}  // namespace

void KQWeekEventUserRecords::Init(const std::string& playerId,
                                  const std::shared_ptr<KQUserDataBase>& playerData) {
    m_strPlayerId = playerId;
    // The id has to be stored first, because the fresh player record copies it.
    UpdatePlayerFBScore(playerData);
    if (!m_strPlayerId.empty()) {
        m_iVersion = 1;
        m_aRecords.clear();
        m_mapIdToIndex.clear();
        // An empty array adds no records but still runs RebuildView, which puts the player alone
        // into a list that includes him.
        AppendUserScores(Json::Value(Json::arrayValue));
    }
}

void KQWeekEventUserRecords::UpdateUserScores(const Json::Value& array) {
    m_aRecords.clear();
    m_mapIdToIndex.clear();
    ++m_iVersion;
    AppendUserScores(array);
}

void KQWeekEventUserRecords::AppendUserScores(const Json::Value& array) {
    // Emptied first, since growing the record vector can move the records and leave the view's
    // pointers dangling.
    m_aView.clear();
    if (!array.isArray()) {
        return;
    }
    const std::shared_ptr<KQLevelLogic> levelLogic = LevelLogic();
    for (const Json::Value& element : array) {
        KQWEEK_FRIEND_GAME_DATA record;
        record.Parse(element);
        // Drops the service's copy of the player, so that RebuildView adds his local record just
        // once.
        if (m_bIncludePlayer && record.m_strSocialId == m_strPlayerId) {
            continue;
        }
        record.m_iTotalStars = record.CalcTotalStar(levelLogic.get());
        // The index is the size before the push, so the first record gets 0, and the id is read
        // before the record is moved from. With a repeated id the later record wins the lookup,
        // though both stay in the list.
        m_mapIdToIndex[record.m_strSocialId] = m_aRecords.size();
        m_aRecords.push_back(std::move(record));
    }
    RebuildView();
}

void KQWeekEventUserRecords::RebuildView() {
    m_aView.clear();
    for (const KQWEEK_FRIEND_GAME_DATA& record : m_aRecords) {
        // In a list built without the player flag, his local record stands in for the returned one
        // at the same position.
        m_aView.push_back(record.m_strSocialId == m_strPlayerId ? &m_kPlayer : &record);
    }
    if (m_bIncludePlayer && !m_strPlayerId.empty()) {
        m_aView.push_back(&m_kPlayer);
        SortByScore(m_aView);
    }
}

void KQWeekEventUserRecords::UpdatePlayerFBScore(
    const std::shared_ptr<KQUserDataBase>& playerData) {
    // Overwritten in place, so view pointers to it stay valid, but the view is not sorted again
    // here.
    m_kPlayer = KQWEEK_FRIEND_GAME_DATA();
    m_kPlayer.m_strSocialId = m_strPlayerId;
    if (playerData == nullptr) {
        return;
    }
    const std::shared_ptr<KQLevelLogic> levelLogic = LevelLogic();
    m_kPlayer.m_iCurrentLevel = playerData->GetCurrentLevel();
    m_kPlayer.m_mapLevelScores = playerData->GenLevelScoreDataMap();
    m_kPlayer.m_iTotalStars = m_kPlayer.CalcTotalStar(levelLogic.get());
    m_kPlayer.CalcTotalScore(levelLogic.get());
    for (int32_t kind = 0; kind < 3; ++kind) {
        m_kPlayer.m_aMedals[static_cast<std::size_t>(kind)] = playerData->GetMedalNum(kind);
    }
}

void KQWeekEventUserRecords::SordByScore() {
    SortByScore(m_aView);
}

int32_t KQWeekEventUserRecords::GetRankOf(const std::string& id) const {
    const auto found = std::find_if(m_aView.begin(), m_aView.end(),
                                    [&id](const auto* record) { return record->m_strSocialId == id; });
    return found != m_aView.end() ? static_cast<int32_t>(found - m_aView.begin()) + 1 : 0;
}

const KQWEEK_FRIEND_GAME_DATA* KQWeekEventUserRecords::GetUserScore(const std::string& id) const {
    if (id == m_strPlayerId) {
        return &m_kPlayer;
    }
    const auto found = m_mapIdToIndex.find(id);
    return found != m_mapIdToIndex.end() ? &m_aRecords[found->second] : nullptr;
}

void KQWeekEventUserRecords::InsertPlayerAtRank(int32_t rank) {
    // Taking him out first makes the rank count the other records and prevents a second entry.
    std::erase_if(m_aView,
                  [this](const auto* record) { return record->m_strSocialId == m_strPlayerId; });
    if (rank < 1) {
        return;
    }
    const auto position = static_cast<std::size_t>(rank - 1);
    // With three others in the view, rank 4 gives position 3 and goes at the end; rank 5 gives
    // position 4 and he is left out.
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
        if (record.m_mapLevelScores.contains(levelId)) {
            records.push_back(&record);
        }
    }
    // A returned record needs only an entry for the level, even one of zero, while the player
    // needs a non-zero score.
    if (m_kPlayer.GetScoreOfLevel(levelId) != 0) {
        records.push_back(&m_kPlayer);
    }
    std::sort(records.begin(), records.end(), [levelId](const auto* a, const auto* b) {
        return a->GetScoreOfLevel(levelId) > b->GetScoreOfLevel(levelId);
    });
    return records;
}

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
