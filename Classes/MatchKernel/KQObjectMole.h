#pragma once
// Mole (type 24): digs a diamond hole after three hits.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectMole : public KQObjectSpecial {
public:
    KQObjectMole();
};
