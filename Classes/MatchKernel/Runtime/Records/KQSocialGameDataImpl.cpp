/*
 * Holds the player's record apart from the friends' records and answers queries over both. Friends
 * come from the stored list at Init and from server replies later; both go through
 * UpdateUserScores, which rebuilds the vector and its index by social id together. The player's
 * record is built from the user data alone. Queries hand out pointers into these members, so a
 * caller must not keep them across a refresh. An empty player id makes the record queries answer
 * with nothing, whatever is still held.
 */
#include "KQSocialGameDataImpl.h"

#include <algorithm>
#include <utility>

#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorJsonText.h"

KQSocialGameDataImpl::KQSocialGameDataImpl(LevelLogicSource levelLogic)
    : m_kLevelLogic(std::move(levelLogic)) {}

void KQSocialGameDataImpl::Init(const std::string& socialUserId,
                                std::shared_ptr<KQUserData> userData) {
    m_strPlayerId = socialUserId;
    // Reset here as well because UpdatePlayerFBScore returns early without user data, which would
    // leave the previous player's scores in place.
    m_kPlayer = KQFRIEND_GAME_DATA();
    m_kPlayer.m_strSocialId = m_strPlayerId;
    UpdatePlayerFBScore(userData);
    if (!m_strPlayerId.empty()) {
        UpdateUserScores(LoadSocialGameData());
    }
}

void KQSocialGameDataImpl::onGameLogout() {
    // Clearing the id is enough to silence the record queries, but GetFriendCount still counts the
    // friends held.
    m_strPlayerId.clear();
    ClearLocalGameData();
}

void KQSocialGameDataImpl::onUpdateUserScores(const Json::Value& reply) {
    // An empty or non-array reply leaves both the records and the stored copy alone, yet the
    // signal below still fires so that listeners learn the request has ended.
    if (reply.isArray() && !reply.empty()) {
        UpdateUserScores(reply);
        SaveSocialGameData(reply);
    }
    m_kChanged(shared_from_this());
}

void KQSocialGameDataImpl::FetchFacebookUserScores(bool ok, const Json::Value& reply) {
    // A failure is passed on as an empty list, which changes no record and only raises the signal.
    onUpdateUserScores(ok ? reply : Json::Value(Json::arrayValue));
}

void KQSocialGameDataImpl::UpdatePlayerFBScore(const std::shared_ptr<KQUserDataBase>& userData) {
    if (!userData) {
        return;
    }
    // Built anew, so nothing from the old record remains; the avatar frame goes back to -1.
    m_kPlayer = KQFRIEND_GAME_DATA();
    m_kPlayer.m_strSocialId = m_strPlayerId;
    m_kPlayer.m_iCurrentLevel = userData->GetCurrentLevel();
    m_kPlayer.m_kLevelScores = userData->GenLevelScoreDataMap();
    // Has to follow the score map, from which the stars are summed.
    m_kPlayer.m_iTotalStars = m_kPlayer.CalcTotalStar(LevelLogic().get());
}

void KQSocialGameDataImpl::OnSessionCleared() {
    // Also drops slots connected directly through GetChangedSignal.
    m_kChanged.disconnect_all_slots();
}

void KQSocialGameDataImpl::UpdateUserScores(const Json::Value& list) {
    m_aFriends.clear();
    m_kIndex.clear();
    if (!list.isArray()) {
        return;
    }
    const std::shared_ptr<KQLevelLogic> levelLogic = LevelLogic();
    for (const Json::Value& element : list) {
        KQFRIEND_GAME_DATA record;
        record.Parse(element);
        record.m_iTotalStars = record.CalcTotalStar(levelLogic.get());
        // The server's list may include the player, who would otherwise appear twice in the
        // rankings.
        if (record.m_strSocialId == m_strPlayerId) {
            continue;
        }
        // The size before push_back is the position the record will take: the first friend gets 0.
        // The id must also be read before the record is moved. If an id occurs twice, both records
        // stay in the vector and the index points to the later one.
        m_kIndex[record.m_strSocialId] = m_aFriends.size();
        m_aFriends.push_back(std::move(record));
    }
}

void KQSocialGameDataImpl::SaveSocialGameData(const Json::Value& list) {
    KQDBHandler::GetInstance()->UpdateData(KQ_DBDATA_SOCIAL_GAMEDATA, CompactJsonLine(list));
}

Json::Value KQSocialGameDataImpl::LoadSocialGameData() const {
    KQDBHandler* db = KQDBHandler::GetInstance();
    Json::Value list;
    if (!db->QueryData(KQ_DBDATA_SOCIAL_GAMEDATA)) {
        return Json::Value(Json::arrayValue);
    }
    const std::string text = db->GetData(KQ_DBDATA_SOCIAL_GAMEDATA);
    // The empty text written by ClearLocalGameData is treated like a missing row.
    if (text.empty() || !ParseJsonText(text, list, false)) {
        return Json::Value(Json::arrayValue);
    }
    return list;
}

void KQSocialGameDataImpl::ClearLocalGameData() {
    KQDBHandler::GetInstance()->UpdateData(KQ_DBDATA_SOCIAL_GAMEDATA, "");
}

std::vector<const KQFRIEND_GAME_DATA*> KQSocialGameDataImpl::GetSocialUserDataUnderLevel(
    int32_t level) const {
    std::vector<const KQFRIEND_GAME_DATA*> records;
    if (m_strPlayerId.empty()) {
        return records;
    }
    for (const KQFRIEND_GAME_DATA& record : m_aFriends) {
        if (record.m_iCurrentLevel <= level) {
            records.push_back(&record);
        }
    }
    return records;
}

std::vector<const KQFRIEND_GAME_DATA*> KQSocialGameDataImpl::GetSocialUserDataByLevel(
    int32_t level) const {
    std::vector<const KQFRIEND_GAME_DATA*> records;
    if (m_strPlayerId.empty()) {
        return records;
    }
    for (const KQFRIEND_GAME_DATA& record : m_aFriends) {
        // Tests for an entry, not its value, so a friend with a score of 0 is listed, while the
        // player below needs a non-zero one.
        if (record.m_kLevelScores.count(level) != 0) {
            records.push_back(&record);
        }
    }
    if (m_kPlayer.GetScoreOfLevel(level) != 0) {
        records.push_back(&m_kPlayer);
    }
    // std::sort is not stable, so records with equal scores may come in any order.
    std::sort(records.begin(), records.end(), [level](const auto* left, const auto* right) {
        return left->GetScoreOfLevel(level) > right->GetScoreOfLevel(level);
    });
    return records;
}

std::vector<const KQFRIEND_GAME_DATA*> KQSocialGameDataImpl::GetSocialUserDataByProgress() const {
    std::vector<const KQFRIEND_GAME_DATA*> records;
    if (m_strPlayerId.empty()) {
        return records;
    }
    for (const KQFRIEND_GAME_DATA& record : m_aFriends) {
        records.push_back(&record);
    }
    records.push_back(&m_kPlayer);
    std::sort(records.begin(), records.end(), [](const auto* left, const auto* right) {
        return left->m_iCurrentLevel < right->m_iCurrentLevel;
    });
    return records;
}

const KQFRIEND_GAME_DATA* KQSocialGameDataImpl::GetUserScore(const std::string& socialId) const {
    if (m_strPlayerId.empty()) {
        return nullptr;
    }
    if (socialId == m_strPlayerId) {
        return &m_kPlayer;
    }
    const auto found = m_kIndex.find(socialId);
    return found != m_kIndex.end() ? &m_aFriends[found->second] : nullptr;
}

int32_t KQSocialGameDataImpl::GetFriendAvatarFrame(const std::string& socialId) const {
    const KQFRIEND_GAME_DATA* record = GetUserScore(socialId);
    return record ? record->m_iAvatarFrame : -1;
}

std::shared_ptr<KQLevelLogic> KQSocialGameDataImpl::LevelLogic() const {
    // Calling an empty std::function would throw, so a missing source gives null, which
    // CalcTotalStar reads as 0 stars.
    return m_kLevelLogic ? m_kLevelLogic() : nullptr;
}

void KQSocialGameDataImpl::SetOnUserScoreUpdated(std::function<void(KQSocialGameData&)> callback) {
    // Each call adds a listener and does not replace the earlier one.
    m_kChanged.connect([callback = std::move(callback)](
                           const std::shared_ptr<KQSocialGameDataImpl>& data) { callback(*data); });
}
