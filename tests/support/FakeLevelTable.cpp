/*
 * Keeps rows in a std::map, so a pointer from GetLevelByID stays valid while further rows are
 * added.
 */
#include "FakeLevelTable.h"

#include "libQorSDK/core/internal/QorLog.h"

namespace testing_support {

// Adding an id again updates its type in the same row instead of making a second one.
void FakeLevelTable::AddRow(int32_t levelId, KQLEVEL_TYPE levelType) {
    LEVEL_WORLD_TABLE_ENTRY& row = m_rows[levelId];
    row.m_ID = levelId;
    row.m_iLevelType = levelType;
}

// Uses find, since operator[] would add an empty row on a miss.
const LEVEL_WORLD_TABLE_ENTRY* FakeLevelTable::GetLevelByID(int32_t levelId) const {
    const auto row = m_rows.find(levelId);
    if (row == m_rows.end()) {
        QorLog(2, "No such Level Exist %d!", levelId);
        return nullptr;
    }
    return &row->second;
}

}  // namespace testing_support
