#pragma once
// A 2 by 2 level that sets every field of the record to a value other than its default, for
// the level file tests. Targets are stored unsorted (object types 5, 1, 37); every generation
// step is a single step, so the certain-step masks of older versions carry them all.

#include <cstdint>
#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"

namespace testing_support {

KQLevelData SampleLevel();

// The JSON text of a 1 by 1 level of the game type that loads and can be played: one random
// piece of type 1, a target of 5 of them, 10 hit points for a boss; other fields at a new
// record's values.
std::string MinimalLevelJson(int32_t gameType);

}  // namespace testing_support
