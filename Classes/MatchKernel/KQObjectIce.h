#pragma once
// Ice (type 21): an obstacle removed by one hit.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectIce : public KQObjectSpecial {
public:
    KQObjectIce();
};
