#pragma once
// The erasable sets that a board scan finds: the objects of each set (ordered by runtime id)
// are erased together; the list keeps the order in which the scan completed the sets.

#include <vector>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

using ERASABLE_OBJECT_SET = std::vector<KQObjectSet>;
