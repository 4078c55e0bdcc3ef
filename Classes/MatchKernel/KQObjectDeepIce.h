#pragma once
// Deep ice (type 22): an obstacle removed by two hits.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectDeepIce : public KQObjectSpecial {
public:
    KQObjectDeepIce();
};
