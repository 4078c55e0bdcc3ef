#pragma once
// A 2 by 2 level that sets every field of the record to a value other than its default, for
// the level file tests. Targets are stored unsorted (object types 5, 1, 37); every generation
// step is a single step, so the certain-step masks of older versions carry them all.

#include "Classes/MatchKernel/Puzzle/KQLevelData.h"

namespace testing_support {

KQLevelData SampleLevel();

}  // namespace testing_support
