/*
 * Parses the loaded JSON rows into a vector and keeps a map from reward id to vector position, so
 * a lookup needs no scan.
 */
#include "KQRewardTable.h"

#include <stdexcept>

#include "Classes/Base/KQStringFormat.h"
#include "libQorSDK/core/internal/QorLog.h"

KQRewardTable::KQRewardTable() : KQTableBase("reward_id") {}

// Both containers are emptied first, so when a bad row throws, the rows before it stay loaded and
// the earlier table is gone.
bool KQRewardTable::ReLoadFromJson() {
    m_aEntries.clear();
    m_mapIndexById.clear();
    const Json::ArrayIndex count = m_jsonRows.isArray() ? m_jsonRows.size() : 0;
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value& row = m_jsonRows[i];
        if (!row.isObject()) {
            throw std::runtime_error(
                FormatStr("rewards object is not correct: %u/%u", i + 1, count));
        }
        REWARD_TABLE_ENTRY entry;
        entry.Parse(row);
        // For ids 5, 7, 5 the map ends as 5 to 2 and 7 to 1; row 0 stays in the vector but is no
        // longer found by id.
        m_mapIndexById[entry.m_iRewardId] = m_aEntries.size();
        m_aEntries.push_back(entry);
    }
    return true;
}

const REWARD_TABLE_ENTRY* KQRewardTable::GetRewardById(int32_t rewardId) const {
    if (m_aEntries.empty()) {
        QorLog(2, "KQRewardTable is used before initialized");
        return nullptr;
    }
    const auto found = m_mapIndexById.find(rewardId);
    if (found == m_mapIndexById.end()) {
        QorLog(2, "Invalid reward id: %d", rewardId);
        return nullptr;
    }
    // Points into the vector, so the pointer must not be kept across a reload.
    return &m_aEntries[found->second];
}
