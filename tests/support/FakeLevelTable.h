#pragma once
// A world level table of the rows the test adds, logging a missed look-up as the real one.
//
//   FakeLevelTable table;
//   table.AddRow(7, KQLEVEL_TYPE_OBSTACLE);

#include <map>

#include "Classes/MatchKernel/KQLevelTable.h"
#include "Classes/MatchKernel/KQLevelTableEntry.h"

namespace testing_support {

class FakeLevelTable : public KQLevelTable<LEVEL_WORLD_TABLE_ENTRY> {
public:
    void AddRow(int32_t levelId, KQLEVEL_TYPE levelType);
    const LEVEL_WORLD_TABLE_ENTRY* GetLevelByID(int32_t levelId) const override;

private:
    std::map<int32_t, LEVEL_WORLD_TABLE_ENTRY> m_rows;
};

}  // namespace testing_support
