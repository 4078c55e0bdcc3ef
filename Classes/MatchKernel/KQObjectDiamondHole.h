#pragma once
// Diamond hole (type 23): collected as a diamond target when hit.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectDiamondHole : public KQObjectSpecial {
public:
    KQObjectDiamondHole();
};
