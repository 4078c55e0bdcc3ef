#pragma once
// The balloon level of the day (balloon level table, ids above 20000). It uses no life and no
// booster; today's play is paid at the start unless it is the free one; it never ends by
// running out of moves; the balloons collected count for the balloon score whether the level
// is won or lost; the saves and the items are priced by the balloon event.
//
//   std::shared_ptr<KQBalloonLevelRuntime> level = KQBalloonLevelRuntime::Create();
//   level->Initialize(levelLogic, levelData, userData, balloonRow);
//   if (level->StartGame(archiver)) { ... }

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"

struct LEVEL_BALLOON_TABLE_ENTRY;

class KQBalloonLevelRuntime : public KQLevelRuntime {
public:
    static std::shared_ptr<KQBalloonLevelRuntime> Create();

    bool IsBalloonEventLevel() const override { return true; }
    // The base set-up, then the balloon row of the entry's id from the level logic; false,
    // logged, when either is missing.
    bool Initialize(const std::shared_ptr<KQLevelLogic>& levelLogic, const KQLevelData& levelData,
                    const std::shared_ptr<KQUserDataBase>& userData,
                    const LEVEL_TABLE_ENTRY* levelEntry) override;
    // No life, no booster: the counters start again, the balloon event is paid for today's
    // play (false when it cannot be), the server learns of the start and the bought items are
    // counted from zero.
    bool StartGame(KQLevelArchiver* archiver) override;
    bool IsOutOfMove() const override { return false; }
    int32_t GetOutOfMovePrice() override { return 0; }
    // The balloon event's price of the next save.
    int32_t GetClimberOutPrice() override;
    // The same price; the merchandise price is not used.
    int32_t GetAdjustedSaveClimberPrice(int32_t price) override;
    // The balloon event counts the purchase towards the type's next price.
    void OnPurchaseItem(KQITEM_TYPES type) override;
    bool IsTargetFinished() const override { return false; }
    int32_t GetLeftPlayOnTimes() const override { return 0; }
    // Won or lost: the balloons collected join the balloon score and the play is counted. True.
    bool UpdateResultToUserData(bool success) override;
    // The player record, then the balloon score. True.
    bool SyncUserDataToServer() override;
    // The balloon level does not move the player's level. True.
    bool AdvanceCurrentLevel() override { return true; }

    const LEVEL_BALLOON_TABLE_ENTRY* GetBalloonEntry() const { return m_pBalloonEntry; }

protected:
    // Balloon rows offer an item when their count for it is above 0; the item counts down the
    // player's balloon items.
    bool IsItemAvailable(size_t index) const override;
    std::shared_ptr<KQItem> WrapItem(std::shared_ptr<KQItem> item, size_t index) const override;

private:
    const LEVEL_BALLOON_TABLE_ENTRY* m_pBalloonEntry = nullptr;
};
