#pragma once
// Level-table rows and tables for tests, made from the fields a test cares about.
//
//   auto table = WorldTableOf({{1, KQLEVEL_TYPE_NORMAL}, {2, KQLEVEL_TYPE_END_OF_MAP}});
//   Json::Value row = LevelRow(7, KQLEVEL_TYPE_OBSTACLE);  // then change members

#include <json/value.h>

#include <initializer_list>
#include <utility>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"

namespace testing_support {

// A well-formed row: show id and cloud id 1, as many level files as the type needs, five
// zero item numbers.
Json::Value LevelRow(int32_t levelId, KQLEVEL_TYPE levelType);

// The rows as one "objects" array.
Json::Value LevelRows(std::initializer_list<Json::Value> rows);

KQLevelTable<LEVEL_WORLD_TABLE_ENTRY> WorldTableOf(
    std::initializer_list<std::pair<int32_t, KQLEVEL_TYPE>> rows);

}  // namespace testing_support
