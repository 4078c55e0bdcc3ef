#pragma once
// Barrel (type 11): an obstacle that pours out water pieces every third hit.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectBarrel : public KQObjectSpecial {
public:
    KQObjectBarrel();
};
