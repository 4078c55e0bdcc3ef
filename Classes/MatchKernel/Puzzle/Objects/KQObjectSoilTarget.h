#pragma once
// Soil target (type 20): counted for a target when soil is cleared; never on the board.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectSoilTarget : public KQObjectSpecial {
public:
    KQObjectSoilTarget();
};
