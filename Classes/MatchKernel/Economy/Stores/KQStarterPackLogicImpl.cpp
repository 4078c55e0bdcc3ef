/*
 * Works out which crystal store entry the starter pack sells and how many crystals the offer
 * shows. Init takes the variant and the bonus reward from the first table row, turns the variant
 * into a position in the player's store entries and adds the bonus to that entry's crystals.
 * GetCrystalStoreEntry fetches the entries anew on each call and may correct the position that
 * Init chose.
 */
#include "KQStarterPackLogicImpl.h"

#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackTable.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The store entry each variant sells; every other variant sells the first.
int32_t EntryIndexOfVariant(int32_t variant) {
    // Positions count from 0: variant 2 sells the seventh entry and variant 5 the second.
    switch (variant) {
        case 2:
            return 6;
        case 5:
            return 1;
        default:
            return 0;
    }
}

std::vector<const CRYSTAL_STORE_ENTRY*> PlayerStoreEntries() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQCrystalStoreLogic> store =
        runtime ? runtime->GetCrystalStoreLogic() : nullptr;
    if (!store) {
        QorLog(2, "KQStarterPackLogic, no crystal store logic");
        return {};
    }
    return store->GetCrystalStoreEntries();
}

}  // namespace

KQStarterPackLogicImpl::KQStarterPackLogicImpl(std::shared_ptr<KQStarterPackTable> table,
                                               RewardTargetCount rewardTargetCount)
    : m_pTable(std::move(table)), m_kRewardTargetCount(std::move(rewardTargetCount)) {}

bool KQStarterPackLogicImpl::Init() {
    m_iVariant = 1;
    m_iEntryIndex = 0;
    m_iBonusCrystals = 0;
    // The size is tested first because the row is dereferenced at once.
    if (m_pTable && m_pTable->getSize() > 0) {
        const KQSTARTERPACKTABLE_ENTRY& row = *m_pTable->GetEntry(0);
        m_iVariant = row.m_iCrystalStore;
        m_iEntryIndex = EntryIndexOfVariant(m_iVariant);
        m_iRewardId = row.m_iCrystalRewardId;
        m_iBonusCrystals = m_kRewardTargetCount ? m_kRewardTargetCount(m_iRewardId) : 0;
    }
    // Has to follow the choice of the position, which this call reads. An entry of 60 crystals
    // with a bonus of 20 shows 80.
    if (const CRYSTAL_STORE_ENTRY* entry = GetCrystalStoreEntry()) {
        m_iCrystalTotal = entry->m_iCrystalNum + m_iBonusCrystals;
    }
    return true;
}

const CRYSTAL_STORE_ENTRY* KQStarterPackLogicImpl::GetCrystalStoreEntry() {
    const std::vector<const CRYSTAL_STORE_ENTRY*> entries = PlayerStoreEntries();
    if (entries.empty()) {
        return nullptr;
    }
    if (m_iEntryIndex < 0 || static_cast<size_t>(m_iEntryIndex) >= entries.size()) {
        // Written back to the member: position 6 in a list of four becomes 0 and stays so until
        // Init chooses again, even if the list grows.
        m_iEntryIndex = 0;
    }
    return entries[m_iEntryIndex];
}
