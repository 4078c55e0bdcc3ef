#pragma once
// A rank list of the weekly tournament ("list" of "ranklist", the array of "friends") with the
// player's own record built from the event progress record. The friends list includes the
// player and is sorted by score; the world list keeps the server's order with the player put
// at his reported rank, and a server record of the player shows his local record.
//
//   KQWeekEventUserRecords friends(true);
//   friends.Init(socialId, eventUserData);
//   friends.UpdateUserScores(reply);   // an array of records
//   for (const KQWEEK_FRIEND_GAME_DATA* record : friends.GetDataByProgress()) { ... }

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Economy/Events/KQEventRankRecords.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekFriendGameData.h"

class KQUserDataBase;

class KQWeekEventUserRecords : public KQEventRankRecords<KQWEEK_FRIEND_GAME_DATA> {
public:
    // The friends list includes the player, the world list does not.
    explicit KQWeekEventUserRecords(bool includePlayer)
        : KQEventRankRecords(includePlayer, true, false) {}

    // Keeps the player's id and refreshes his record; with an id, the records become empty
    // (the friends view then shows only the player) and the version 1.
    void Init(const std::string& playerId, const std::shared_ptr<KQUserDataBase>& playerData);
    // The player's record from the event progress record (no record without one).
    void UpdatePlayerFBScore(const std::shared_ptr<KQUserDataBase>& playerData);
    // The player's record for his id, else the record of the id, else null.
    const KQWEEK_FRIEND_GAME_DATA* GetUserScore(const std::string& id) const;
    // The player shown at the 1-based rank: removed from the view, then put back at that
    // place when it lies within the view or just after it; rank 0 leaves him out.
    void InsertPlayerAtRank(int32_t rank);
    // The records with a score on the level, and the player with a non-zero one there,
    // highest score first; empty without a player id.
    View GetDataByLevel(int32_t levelId) const;
    // The records (not the player's) whose level is at most the level, in record order.
    View GetDataUnderLevel(int32_t level) const;

protected:
    // With its total stars by the level logic.
    KQWEEK_FRIEND_GAME_DATA ReadRecord(const Json::Value& element) const override;
};
