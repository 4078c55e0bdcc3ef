#pragma once
// One player's record in the weekly tournament's rank lists: the friend game data with the
// three medal counts and the tournament total (in thousands). Read from one element of a
// "friends" or "ranklist" reply, which is outside input: members of another kind read as 0 or
// empty, a "medal" that is not an array as three zeros.

#include <array>
#include <cstdint>

#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"

class KQLevelLogic;

struct KQWEEK_FRIEND_GAME_DATA : public KQFRIEND_GAME_DATA {
    // "userId", "levelScores" (level id in decimal to score; replaced wholly), "level",
    // "score", "medal" (three counts).
    void Parse(const Json::Value& value) override;
    // The keys Parse reads.
    Json::Value toJSON() const override;
    // score = over the event table's rows below the current level: the level's stored score
    // plus the row's extra score. 0 without level logic.
    void CalcTotalScore(const KQLevelLogic* levelLogic);

    std::array<int32_t, 3> m_aMedals{};
    int32_t m_iScore = 0;
};
