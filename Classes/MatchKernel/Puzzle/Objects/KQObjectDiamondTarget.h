#pragma once
// Diamond target (type 25): collected for the targets and erased at once.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectDiamondTarget : public KQObjectSpecial {
public:
    KQObjectDiamondTarget();

    bool IsEraseImmediately() const override;  // true
};
