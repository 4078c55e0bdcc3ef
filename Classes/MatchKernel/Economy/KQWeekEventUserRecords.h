#pragma once
// A rank list of the weekly tournament: the records the event service returned ("list" of
// "ranklist", the array of "friends") and the player's own record, built from the event
// progress record. The friends list includes the player and is sorted by score; the world
// list keeps the server's order with the player put at his reported rank. The view holds
// pointers into the records and is rebuilt on every change of them. Main thread only.
//
//   KQWeekEventUserRecords friends(true);
//   friends.Init(socialId, eventUserData);
//   friends.UpdateUserScores(reply);   // an array of records
//   for (const KQWEEK_FRIEND_GAME_DATA* record : friends.GetDataByProgress()) { ... }

#include <json/value.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Economy/KQWeekFriendGameData.h"

class KQUserDataBase;

class KQWeekEventUserRecords {
public:
    using View = std::vector<const KQWEEK_FRIEND_GAME_DATA*>;

    // The friends list includes the player, the world list does not.
    explicit KQWeekEventUserRecords(bool includePlayer) : m_bIncludePlayer(includePlayer) {}
    KQWeekEventUserRecords(const KQWeekEventUserRecords&) = delete;
    KQWeekEventUserRecords& operator=(const KQWeekEventUserRecords&) = delete;

    // Keeps the player's id and refreshes his record; with an id, the records become empty
    // (the friends view then shows only the player) and the version 1.
    void Init(const std::string& playerId, const std::shared_ptr<KQUserDataBase>& playerData);
    // The records become the array's (the version counts one more).
    void UpdateUserScores(const Json::Value& array);
    // The array's records follow the ones held; a value that is not an array keeps the
    // records and empties the view.
    void AppendUserScores(const Json::Value& array);
    // The player's record from the event progress record (no record without one).
    void UpdatePlayerFBScore(const std::shared_ptr<KQUserDataBase>& playerData);
    // Highest score first; equal scores in no defined order.
    void SordByScore();
    const View& GetDataByProgress() const { return m_aView; }
    // 1-based position of the first record with the id in the view; 0 when absent.
    int32_t GetRankOf(const std::string& id) const;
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

    int32_t GetVersion() const { return m_iVersion; }
    const KQWEEK_FRIEND_GAME_DATA& GetPlayerRecord() const { return m_kPlayer; }

private:
    void RebuildView();

    bool m_bIncludePlayer;
    std::string m_strPlayerId;
    KQWEEK_FRIEND_GAME_DATA m_kPlayer;
    std::vector<KQWEEK_FRIEND_GAME_DATA> m_aRecords;
    std::map<std::string, std::size_t> m_mapIdToIndex;
    View m_aView;
    int32_t m_iVersion = 1;
};
