/*
 * Picks the rows of a world table that can be played by moves and loads their level data.
 */
#include "support/Runtime/PlayableLevels.h"

#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"

namespace testing_support {

std::vector<PlayableLevel> PlayableLevels(const KQLevelTable<LEVEL_WORLD_TABLE_ENTRY>& table) {
    std::vector<PlayableLevel> levels;
    for (const LEVEL_WORLD_TABLE_ENTRY& row : table.GetEntries()) {
        if (row.m_iLevelType == KQLEVEL_TYPE_OBSTACLE ||
            row.m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
            continue;
        }
        std::shared_ptr<KQLevelData> data = row.LoadLevelData();
        // A row whose data does not load is skipped too; the null test comes first because the
        // data is dereferenced for HasMoveBudget.
        if (data && KQLevelResultCalculator::HasMoveBudget(*data)) {
            levels.push_back({&row, std::move(data)});
        }
    }
    return levels;
}

}  // namespace testing_support
