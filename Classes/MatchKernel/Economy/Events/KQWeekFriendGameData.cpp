/*
 * Converts a player's tournament record from and to JSON and computes its total from the event
 * level table. Reading is lenient, with a default for each unusable member, and the total is
 * worked out separately from whatever level and scores the record then holds.
 */
#include "KQWeekFriendGameData.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>

#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"

namespace {

// The isInt test also turns away numbers outside 32 bits, on which asInt would fail; they read as
// 0.
int32_t IntOf(const Json::Value& value) {
    return value.isInt() ? value.asInt() : 0;
}

}  // namespace

void KQWEEK_FRIEND_GAME_DATA::Parse(const Json::Value& value) {
    const Json::Value& userId = KQUserDataMember(value, "userId");
    m_strSocialId = userId.isString() ? userId.asString() : std::string();
    m_kLevelScores.clear();
    const Json::Value& scores = KQUserDataMember(value, "levelScores");
    if (scores.isObject()) {
        for (const std::string& name : scores.getMemberNames()) {
            int32_t levelId = 0;
            // A key that does not parse as a level id is skipped, and the rest of the scores are
            // still kept.
            if (KQUserDataParseId(name, levelId)) {
                m_kLevelScores[levelId] = IntOf(scores[name]);
            }
        }
    }
    m_iCurrentLevel = IntOf(KQUserDataMember(value, "level"));
    m_iScore = IntOf(KQUserDataMember(value, "score"));
    const Json::Value& medals = KQUserDataMember(value, "medal");
    for (Json::ArrayIndex i = 0; i < m_aMedals.size(); ++i) {
        // An index past the end of a short array yields a null value, which IntOf turns into 0;
        // entries beyond the third are ignored.
        m_aMedals[i] = medals.isArray() ? IntOf(medals[i]) : 0;
    }
}

Json::Value KQWEEK_FRIEND_GAME_DATA::toJSON() const {
    Json::Value value(Json::objectValue);
    value["userId"] = m_strSocialId;
    Json::Value scores(Json::objectValue);
    for (const auto& [levelId, score] : m_kLevelScores) {
        scores[std::to_string(levelId)] = score;
    }
    value["levelScores"] = scores;
    value["level"] = m_iCurrentLevel;
    value["score"] = m_iScore;
    Json::Value medals(Json::arrayValue);
    for (const int32_t count : m_aMedals) {
        medals.append(count);
    }
    value["medal"] = medals;
    return value;
}

// Example: at current level 3, with row 1 scored 10 plus 2 extra and row 2 unscored with 5 extra,
// the total is 17; row 3 is not counted yet.
void KQWEEK_FRIEND_GAME_DATA::CalcTotalScore(const KQLevelLogic* levelLogic) {
    m_iScore = 0;
    if (levelLogic == nullptr) {
        return;
    }
    // Scores come from the server: summed wide, so that no total wraps.
    int64_t total = 0;
    const int32_t rows = levelLogic->GetLevelEventEntryCount();
    for (int32_t index = 0; index < rows; ++index) {
        const LEVEL_EVENT_TABLE_ENTRY* row = levelLogic->GetLevelEventEntryByIndex(index);
        if (row == nullptr || row->m_ID >= m_iCurrentLevel) {
            continue;
        }
        const auto score = m_kLevelScores.find(row->m_ID);
        // A row without a stored score still adds its extra score.
        total += static_cast<int64_t>(score != m_kLevelScores.end() ? score->second : 0) +
                 row->m_iExtraScore;
    }
    // Held to the 32-bit range before the cast: a sum of 3000000000 is stored as 2147483647.
    m_iScore = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}
