#pragma once
// A rank list of the balloon event ("list" of "ranklist", the array of "friends") with the
// player's own record (his balloon score in the player data). Both lists are sorted by score;
// the friends list includes the player.
//
//   KQBalloonEventUserRecord friends(true);
//   friends.Init(socialId, userData);
//   friends.UpdateUserScores(reply);

#include <memory>
#include <string>

#include "Classes/MatchKernel/Economy/Events/KQBalloonFriendGameData.h"
#include "Classes/MatchKernel/Economy/Events/KQEventRankRecords.h"

class KQUserData;

class KQBalloonEventUserRecord : public KQEventRankRecords<KQBALLOON_FRIEND_GAME_DATA> {
public:
    explicit KQBalloonEventUserRecord(bool includePlayer)
        : KQEventRankRecords(includePlayer, false, true) {}

    // Keeps the player's id and refreshes his record; with an id, the records become empty
    // and the version 1.
    void Init(const std::string& playerId, const std::shared_ptr<KQUserData>& userData);
    // The player's id and balloon score (0 without player data).
    void UpdatePlayerFBScore(const std::shared_ptr<KQUserData>& userData);
};
