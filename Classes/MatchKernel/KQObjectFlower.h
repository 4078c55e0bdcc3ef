#pragma once
// Flower (type 7): an obstacle that takes three hits.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectFlower : public KQObjectSpecial {
public:
    KQObjectFlower();
};
