#pragma once
// The levels of a world table that a play by moves can run, in table order: neither obstacles
// nor the map's end, with level data that has a move budget. The rows point into the table.
//
//   for (const PlayableLevel& level : PlayableLevels(table)) {
//       play(level.row->m_ID, *level.data);
//   }

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"

namespace testing_support {

struct PlayableLevel {
    const LEVEL_WORLD_TABLE_ENTRY* row;
    std::shared_ptr<KQLevelData> data;
};

std::vector<PlayableLevel> PlayableLevels(const KQLevelTable<LEVEL_WORLD_TABLE_ENTRY>& table);

}  // namespace testing_support
