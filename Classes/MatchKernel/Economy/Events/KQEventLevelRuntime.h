#pragma once
// A level of the weekly tournament's map (event level table, ids above 10000). It keeps its
// records in the event player data: no life is used, the wait of a timed level may be paid at
// the start, the result is marked for upload and uploaded through the tournament, and winning
// the player's current event level grants the row's extra reward.
//
//   std::shared_ptr<KQEventLevelRuntime> level = KQEventLevelRuntime::Create();
//   level->Initialize(levelLogic, levelData, eventUserData, eventRow);
//   if (level->StartGame(archiver)) { ... }

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"

class KQEventUserData;
struct LEVEL_EVENT_TABLE_ENTRY;

class KQEventLevelRuntime : public KQLevelRuntime {
public:
    static std::shared_ptr<KQEventLevelRuntime> Create();

    bool IsWeekEventLevel() const override { return true; }
    // Needs the level logic and the event row of the entry's id (false, logged, without
    // either, nothing changed); the user data must be the event player data (fatal).
    bool Initialize(const std::shared_ptr<KQLevelLogic>& levelLogic, const KQLevelData& levelData,
                    const std::shared_ptr<KQUserDataBase>& userData,
                    const LEVEL_TABLE_ENTRY* levelEntry) override;
    // No life: the set-up, then the tournament sells the wait left on a timed level (false
    // when it cannot be paid), then the server learns of the start.
    bool StartGame(KQLevelArchiver* archiver) override;
    // The merchandise price plus the row's extra crystals, without the pricing scripts.
    int32_t GetOutOfMovePrice() override;
    // The save-climber pricing script over the play-ons so far plus one.
    int32_t GetAdjustedSaveClimberPrice(int32_t price) override;
    // The continues the row allows that are left.
    int32_t GetLeftPlayOnTimes() const override;
    // The event player data's current level moves one on.
    bool AdvanceCurrentLevel() override;
    // The base record keeping, the level marked for upload, and on a win of the current event
    // level the row's extra reward (with game event 6). True.
    bool UpdateResultToUserData(bool success) override;
    // The tournament uploads the marked level instead of the player record. True.
    bool SyncUserDataToServer() override;

    const LEVEL_EVENT_TABLE_ENTRY* GetEventEntry() const { return m_pEventEntry; }

protected:
    // Offered when the row grants a count above 0 (rows of id 0 or the end of the map offer
    // every item); the item counts down the row's grant.
    bool IsItemAvailable(size_t index) const override;
    std::shared_ptr<KQItem> WrapItem(std::shared_ptr<KQItem> item, size_t index) const override;

private:
    std::shared_ptr<KQEventUserData> GetEventUserData() const;

    const LEVEL_EVENT_TABLE_ENTRY* m_pEventEntry = nullptr;
};
