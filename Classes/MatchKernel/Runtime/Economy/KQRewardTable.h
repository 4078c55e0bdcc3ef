#pragma once
// The reward table ("tables/reward.json", key "reward_id"): rows in table order, found by id
// (a later row of a known id takes the id).
//
//   if (const REWARD_TABLE_ENTRY* row = table->GetRewardById(201)) ...

#include <cstdint>
#include <map>
#include <vector>

#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"

class KQRewardTable : public KQTableBase {
public:
    KQRewardTable();
    // Rebuilds the rows; an element that is not an object throws std::runtime_error
    // "rewards object is not correct: <position>/<count>".
    bool ReLoadFromJson() override;
    // The row; null, logged, for an unknown id or a table not loaded.
    const REWARD_TABLE_ENTRY* GetRewardById(int32_t rewardId) const;

private:
    std::vector<REWARD_TABLE_ENTRY> m_aEntries;
    std::map<int32_t, size_t> m_mapIndexById;
};
