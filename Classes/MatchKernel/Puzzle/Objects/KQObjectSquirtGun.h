#pragma once
// Squirt guns (types 30 to 34: right, left, up, down, all four directions).

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectSquirtGun : public KQObjectSpecial {
public:
    explicit KQObjectSquirtGun(KQOBJECT_TYPE type);

    bool IsSquirtGunObject() const override;  // true
};
