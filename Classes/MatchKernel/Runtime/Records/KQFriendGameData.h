#pragma once
// One player's game data as the game server reports it on "user/query": the current level,
// the best score per level (in thousands of points), the avatar frame and whether the
// player blocks messages.

#include <json/value.h>

#include <cstdint>
#include <map>
#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQLevelLogic;

struct KQFRIEND_GAME_DATA : public IJsonSerializable {
    // Records are never written back (the server's list is stored as received): null.
    Json::Value toJSON() const override;
    // Reads one element of the server's list; what is missing or of another type keeps its
    // default, and a "user_level_scores" that is not a JSON text is logged and read as no
    // scores.
    void Parse(const Json::Value& value) override;

    // The score of the level in points (the stored score times 1000), 0 without an entry.
    int32_t GetScoreOfLevel(int32_t level) const;
    // The stars of all level scores; 0 without level logic.
    int32_t CalcTotalStar(const KQLevelLogic* levelLogic) const;

    std::string m_strSocialId;
    int32_t m_iCurrentLevel = 0;
    std::map<int32_t, int32_t> m_kLevelScores;
    std::string m_strUpdateTime;
    bool m_bBlockMessage = false;
    int32_t m_iTotalStars = 0;
    // -1: none known.
    int32_t m_iAvatarFrame = -1;
};
