#pragma once
// The demo's world level table, read from the staged asset tree (with a writable folder of
// its own), and the levels of it that a play by moves can run, in table order: neither
// obstacles nor the map's end, with level data that has a move budget.
//
//   DemoLevelTable demo;
//   ASSERT_TRUE(demo.Open(KQ_DEMO_ASSET_ROOT));
//   for (const PlayableLevel& level : demo.PlayableLevels()) {
//       play(level.row->m_ID, *level.data);
//   }

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "support/Data/DemoAssetTree.h"
#include "support/TempDir.h"

namespace testing_support {

struct PlayableLevel {
    // Points into the table.
    const LEVEL_WORLD_TABLE_ENTRY* row;
    std::shared_ptr<KQLevelData> data;
};

class DemoLevelTable {
public:
    // False when the tree or its level table cannot be read.
    bool Open(const std::string& assetRoot);

    std::vector<PlayableLevel> PlayableLevels() const;

private:
    TempDir m_dir;
    DemoAssetTree m_tree;
    // The table reads its level files through it.
    KQZIPFileMgrSource m_source;
    KQLevelTable<LEVEL_WORLD_TABLE_ENTRY> m_table;
};

}  // namespace testing_support
