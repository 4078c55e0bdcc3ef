#pragma once
// The starter pack over the starter-pack table: the first row names the crystal store variant
// (which of the player's store entries is sold) and the bonus reward; the logic keeps the
// entry's position and the crystals the offer shows. Main thread only.
//
//   auto pack = std::make_shared<KQStarterPackLogicImpl>(table, rewardCrystals);
//   pack->Init();   // when a user's data is initialised
//   const CRYSTAL_STORE_ENTRY* entry = pack->GetCrystalStoreEntry();

#include <cstdint>
#include <functional>
#include <memory>

#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackLogic.h"

class KQStarterPackTable;

class KQStarterPackLogicImpl : public KQStarterPackLogic {
public:
    // The target count of the reward row of the id, 0 when there is none.
    using RewardTargetCount = std::function<int32_t(int32_t rewardId)>;

    KQStarterPackLogicImpl(std::shared_ptr<KQStarterPackTable> table,
                           RewardTargetCount rewardTargetCount);

    // Reads the first row (defaults without one) and the crystals shown; true.
    bool Init() override;
    // The player's crystal store entry at the entry index; an index past the entries falls
    // back to the first entry for good. Null without entries.
    const CRYSTAL_STORE_ENTRY* GetCrystalStoreEntry() override;
    int32_t GetRewardId() const override { return m_iRewardId; }
    int32_t GetCrystalTotal() const override { return m_iCrystalTotal; }
    int32_t GetVariant() const override { return m_iVariant; }

    // Read by the offer dialog.
    int32_t m_iVariant = 1;
    int32_t m_iEntryIndex = 0;
    int32_t m_iRewardId = 0;
    int32_t m_iCrystalTotal = 0;
    int32_t m_iBonusCrystals = 0;

private:
    std::shared_ptr<KQStarterPackTable> m_pTable;
    RewardTargetCount m_kRewardTargetCount;
};
