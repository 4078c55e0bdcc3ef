#pragma once
// Tortoise (type 13): lays an egg and moves when hit.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectTortoise : public KQObjectSpecial {
public:
    KQObjectTortoise();
};
