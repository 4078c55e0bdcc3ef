#pragma once
// Level progression: which table a level id belongs to, whether a level is open, how far the
// map reaches and what a boss fight costs, from the level tables and the player's records.
// Main thread only.
//
//   auto levelLogic = std::make_shared<KQLevelLogic>();
//   levelLogic->Init(userData, weekUserData, worldTable);
//   levelLogic->BindWeekTable(weekTable);  // when the week event is ready

#include <array>
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"

class KQLevelData;

// Scores needed by star count: element 0 stays 0, elements 1 to 3 for one to three stars.
using LEVEL_STAR_HOLDER = std::array<int32_t, 4>;

class KQLevelLogic {
public:
    using WorldTable = KQLevelTable<LEVEL_WORLD_TABLE_ENTRY>;
    using WeekTable = KQLevelTable<LEVEL_EVENT_TABLE_ENTRY>;
    using BalloonTable = KQLevelTable<LEVEL_BALLOON_TABLE_ENTRY>;

    // Keeps the records and the world table, and reads the star thresholds of every world
    // level that has a file (a file that cannot be read gives none). False, with a log line,
    // without a world table.
    bool Init(std::shared_ptr<KQUserDataBase> userData,
              std::shared_ptr<KQUserDataBase> weekUserData,
              std::shared_ptr<const WorldTable> worldTable);
    // Binds the current tables of the runtime's week-event and balloon-event logics, where
    // they exist, and binds each again whenever its logic becomes ready (state 5). A later
    // call replaces the earlier connections, so each logic is followed once.
    void InitWhenUserLogin();
    // The event tables, replaced whenever their event becomes ready again; null unbinds.
    void BindWeekTable(std::shared_ptr<const WeekTable> weekTable);
    void BindBalloonTable(std::shared_ptr<const BalloonTable> balloonTable);

    // The balloon row for a balloon id, the week row for a week id, else the world row (null
    // with "No such Level Exist %d!").
    const LEVEL_TABLE_ENTRY* GetLevelEntry(int32_t levelId) const;
    const LEVEL_WORLD_TABLE_ENTRY* GetLevelWorldEntry(int32_t levelId) const;
    // Null when the id is not in the table's range.
    const LEVEL_EVENT_TABLE_ENTRY* GetLevelEventEntry(int32_t levelId) const;
    const LEVEL_BALLOON_TABLE_ENTRY* GetLevelBalloonEntry(int32_t levelId) const;
    int32_t GetLevelWorldEntryCount() const;
    int32_t GetLevelEventEntryCount() const;
    // Null for a position outside the rows.
    const LEVEL_WORLD_TABLE_ENTRY* GetLevelWorldEntryByIndex(int32_t index) const;
    const LEVEL_EVENT_TABLE_ENTRY* GetLevelEventEntryByIndex(int32_t index) const;

    bool LevelWorldExists(int32_t levelId) const;
    bool LevelEventExists(int32_t levelId) const;
    // From 10001 to the week table's largest available id; false while no week table is bound.
    bool IsEventLevel(int32_t levelId) const;
    // The row's week flag; false for no row.
    bool IsEventLevel(const LEVEL_TABLE_ENTRY* entry) const;
    // Above 20000; false while no balloon table is bound.
    bool IsBalloonLevel(int32_t levelId) const;

    int32_t GetMaxLevelWorldID() const;
    int32_t GetMaxLevelEventID() const;
    // The id of the world table's last row, 0 for an empty table.
    int32_t GetMaxPlayableLevelID() const;

    std::shared_ptr<KQUserDataBase> GetUserDataByLevelType(bool isWeekEvent) const;
    KQUserDataBase::LEVEL_DATA* GetUserLevelDataById(int32_t levelId) const;

    // The row's level, null for obstacle rows and unknown ids.
    std::shared_ptr<KQLevelData> LoadLevelDataByID(int32_t levelId) const;

    bool IsLevelVisible(const LEVEL_TABLE_ENTRY* entry) const;
    bool IsLevelOpen(const LEVEL_TABLE_ENTRY* entry) const;
    // The stars of the player's record of the level, 0 without one.
    int32_t GetLevelStar(const LEVEL_TABLE_ENTRY* entry) const;

    // 0 to 3 by the world level's thresholds; 0 without thresholds or for obstacle rows.
    int32_t GetStarByScore(int32_t levelId, int32_t score) const;
    // 3 for each world level whose file was read at Init.
    int32_t GetTotalStarCount() const { return m_iTotalStarCount; }

    // The cloud id of the current level's world row, or of the last row without one.
    int32_t GetCurrentMaxCloudID() const;
    // The id of the last world row, in table order, before the first row beyond the current
    // maximum cloud id; 1 when there is none.
    int32_t GetMaxVisibleLevelID() const;
    bool CanGenerateDailyMissionOnLevel(int32_t levelId) const;
    // The current level, plus 1 on an obstacle or bonus row, minus 1 on the end of the map.
    int32_t GetPnLoginRewardLevelId() const;

    // The localized "Bonus %d", "Garden %d" (week ids) or "Level %d" filled with the show id;
    // the localized "Max" without a row.
    std::string GetLevelShowIdDescription(int32_t levelId) const;
    // The row's show id; obstacle and bonus rows show the one before them (-1 without it);
    // -1 for the end of the map and for no row.
    int32_t GetMaxShowId(int32_t levelId) const;

    int32_t GetUnlockPrice(int32_t levelId) const;
    int32_t GetFightBossCost(int32_t levelId) const;
    // The player's fruit covers fight level × fruit cost.
    bool CanUseBossFightLevel(int32_t levelId, int32_t fightLevel) const;
    // Pays the fight when affordable; false, changing nothing, when not.
    bool UseBossFightLevel(int32_t levelId, int32_t fightLevel);

    // The obstacle row (type 3, else fatal "Should be Obstacle type level!") must be the
    // player's current level; false, logged, when it is not. False when the crystals do not
    // cover the unlock price; otherwise pays it, logs it to the server log, moves the player
    // past the obstacle, uploads the record and sends the "unlock_obstacle" event.
    bool UnlockObstacleLevelByConsumingCrystals(int32_t levelId);
    // Friends helped: the obstacle row (else the same fatal error) is cleared and the record
    // uploaded.
    void UnlockObstacleLevelByAskingHelper(int32_t levelId);

private:
    // The world row of an id that callers take from the table; fatal without one.
    const LEVEL_WORLD_TABLE_ENTRY& RequiredWorldEntry(int32_t levelId) const;
    // Fatal "Should be Obstacle type level!" unless the world row is an obstacle row.
    const LEVEL_WORLD_TABLE_ENTRY& RequiredObstacleEntry(int32_t levelId) const;
    // Moves the player past the obstacle and uploads the record.
    void ClearObstacleAndUpload();

    std::shared_ptr<const WorldTable> m_pWorldTable;
    std::shared_ptr<const WeekTable> m_pWeekTable;
    std::shared_ptr<const BalloonTable> m_pBalloonTable;
    std::shared_ptr<KQUserDataBase> m_pUserData;
    std::shared_ptr<KQUserDataBase> m_pWeekUserData;
    std::map<int32_t, LEVEL_STAR_HOLDER> m_mapStars;
    int32_t m_iTotalStarCount = 0;
    boost::signals2::scoped_connection m_kWeekEventConnection;
    boost::signals2::scoped_connection m_kBalloonEventConnection;
};
