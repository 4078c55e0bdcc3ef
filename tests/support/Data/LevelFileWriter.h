#pragma once
// Writes a level record as the bytes of a binary level file of any version the reader
// accepts (below 30), laid out independently of the product's writer, so that tests can
// load every older layout from bytes:
//
//   std::string bytes = LevelFileBytes(level, 14);
//
// Older layouts carry less: fields and flags a version lacks are left out. Version 3 writes
// the generator entries; 4 to 16 the 30-weight arrays (types 0 to 29); 11 to 18 the
// certain-step masks, one bit per step of each range (steps 0 to 63).

#include <cstdint>
#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"

namespace testing_support {

std::string LevelFileBytes(const KQLevelData& level, int32_t version);

}  // namespace testing_support
