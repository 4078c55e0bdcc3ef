#pragma once
// The rules that both forms of a level file (binary and JSON) hold its records to, so that
// what one form refuses the other refuses too. Each answers its argument, or throws
// KQLevelFileRefusal naming what broke the rule.

#include <cstdint>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelFileInput.h"

class KQLevelRecordRules {
public:
    // Cells or objects per side of the board.
    static constexpr int32_t kMaxBoardSide = 8;

    // The side of a board of that many records: a square of 0 to 8 by 8.
    static int32_t BoardSide(int64_t records, const char* what);
    // A board or drop record may hold any type the object factory takes (0 and the other
    // types without a class stand for a generated object, -1 for none).
    static KQOBJECT_TYPE Creatable(KQOBJECT_TYPE type, const char* what);
    // Generation weights, generation steps and climbers name a type the factory makes an
    // object of.
    static KQOBJECT_TYPE ObjectClass(KQOBJECT_TYPE type, const char* what);
    // A step range ends after it begins.
    static KQStepRange StepRange(int16_t begin, int16_t end);
};
