/*
 * Turns one element of the server's list into a record and answers scores and stars from it. The
 * level data arrives as JSON text inside a JSON string, so Parse decodes twice: first the
 * element's members, then that text. Parse fills the score map, on which GetScoreOfLevel and
 * CalcTotalStar both work. CalcTotalStar returns its sum without storing it, so the caller has to
 * set m_iTotalStars.
 */
#include "KQFriendGameData.h"

#include <cerrno>
#include <cstdlib>

#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// A level id written in decimal; false for any other member name.
bool LevelIdOf(const std::string& name, int32_t& level) {
    if (name.empty()) {
        return false;
    }
    // strtol sets errno on a range error but does not reset it on success, so an old value would
    // reject a good name.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(name.c_str(), &end, 10);
    // The end pointer must reach the terminator: "12" gives 12, "12a" is refused. The range test
    // matters where long is wider than 32 bits.
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    level = static_cast<int32_t>(value);
    return true;
}

}  // namespace

Json::Value KQFRIEND_GAME_DATA::toJSON() const {
    return Json::Value();
}

void KQFRIEND_GAME_DATA::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    if (value["user_facebook_id"].isString()) {
        m_strSocialId = value["user_facebook_id"].asString();
    }
    if (value["update_time"].isString()) {
        m_strUpdateTime = value["update_time"].asString();
    }
    const Json::Value& scoresText = value["user_level_scores"];
    if (scoresText.isNull()) {
        return;
    }
    if (!scoresText.isString()) {
        QorLog(2, "user_level_scores should be a string (user %s); read as no scores",
               m_strSocialId.c_str());
        return;
    }
    Json::Value scores;
    if (!ParseJsonText(scoresText.asString(), scores, false) || !scores.isObject()) {
        return;
    }
    const Json::Value& highScores = scores["high_scores"];
    if (highScores.isObject()) {
        m_kLevelScores.clear();
        for (const std::string& name : highScores.getMemberNames()) {
            int32_t level = 0;
            if (!LevelIdOf(name, level)) {
                continue;
            }
            const Json::Value& score = highScores[name];
            // A score that is not an int still creates an entry, with 0, so the level counts as
            // present for the friend.
            m_kLevelScores[level] = score.isInt() ? score.asInt() : 0;
        }
    }
    if (scores["current_level"].isInt()) {
        m_iCurrentLevel = scores["current_level"].asInt();
    }
    // Assigned whenever this point is reached, so unlike the level and the frame, a missing flag
    // becomes false.
    m_bBlockMessage = scores["block_message"].isBool() && scores["block_message"].asBool();
    const Json::Value& frame = scores["cur_frame"];
    if (frame.isInt()) {
        m_iAvatarFrame = frame.asInt();
    }
}

int32_t KQFRIEND_GAME_DATA::GetScoreOfLevel(int32_t level) const {
    const auto score = m_kLevelScores.find(level);
    // Scores are kept in thousands; the multiplication is done wide so that a hostile
    // score cannot overflow.
    if (score == m_kLevelScores.end()) {
        return 0;
    }
    // A stored 12 gives 12000; a stored 3000000 would give 3000000000 and is cut to INT32_MAX.
    const int64_t points = static_cast<int64_t>(score->second) * 1000;
    return points > INT32_MAX   ? INT32_MAX
           : points < INT32_MIN ? INT32_MIN
                                : static_cast<int32_t>(points);
}

int32_t KQFRIEND_GAME_DATA::CalcTotalStar(const KQLevelLogic* levelLogic) const {
    if (levelLogic == nullptr) {
        return 0;
    }
    int32_t stars = 0;
    for (const auto& [level, score] : m_kLevelScores) {
        stars += levelLogic->GetStarByScore(level, score);
    }
    return stars;
}
