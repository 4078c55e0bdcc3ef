#pragma once
// One player's game data as the friends' lists show it: the social id, the level reached, the
// best score per level (in thousands of points) and the stars those scores earn. Only the
// fields the event rank lists read are declared here; each kind of list reads its own
// server form (Parse) and copies its records whole.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQFRIEND_GAME_DATA : public IJsonSerializable {
    // The stored score of the level times 1000 (held within 32 bits: scores come from the
    // server); 0 without one.
    int32_t GetScoreOfLevel(int32_t levelId) const {
        const auto score = m_mapLevelScores.find(levelId);
        if (score == m_mapLevelScores.end()) {
            return 0;
        }
        return static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{score->second} * 1000, INT32_MIN, INT32_MAX));
    }
    // The stars the level logic gives each stored score, summed; 0 without level logic. Any
    // logic with GetStarByScore(levelId, score) will do, so that this stays below it.
    template <typename LevelLogic>
    int32_t CalcTotalStar(const LevelLogic* levelLogic) const {
        if (levelLogic == nullptr) {
            return 0;
        }
        int32_t stars = 0;
        for (const auto& [levelId, score] : m_mapLevelScores) {
            stars += levelLogic->GetStarByScore(levelId, score);
        }
        return stars;
    }

    std::string m_strSocialId;
    int32_t m_iCurrentLevel = 0;
    std::map<int32_t, int32_t> m_mapLevelScores;
    int32_t m_iTotalStars = 0;
};
