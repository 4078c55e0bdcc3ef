/*
 * Loads the level table through the asset tree and picks from it the levels a run by moves can
 * use.
 */
#include "support/Runtime/DemoLevelTable.h"

#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"

namespace testing_support {

bool DemoLevelTable::Open(const std::string& assetRoot) {
    // The tree opens first; when it fails, the table load is skipped.
    return m_tree.Open(assetRoot, m_dir.file("writable")) &&
           m_table.Load("tables/level_table.json", &m_source);
}

std::vector<PlayableLevel> DemoLevelTable::PlayableLevels() const {
    std::vector<PlayableLevel> levels;
    for (const LEVEL_WORLD_TABLE_ENTRY& row : m_table.GetEntries()) {
        if (row.m_iLevelType == KQLEVEL_TYPE_OBSTACLE ||
            row.m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
            continue;
        }
        std::shared_ptr<KQLevelData> data = row.LoadLevelData();
        if (data && KQLevelResultCalculator::HasMoveBudget(*data)) {
            // row points at the table's entry, so the result must not outlive this DemoLevelTable.
            levels.push_back({&row, std::move(data)});
        }
    }
    return levels;
}

}  // namespace testing_support
