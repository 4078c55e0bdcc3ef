#pragma once
// Egg (types 8, 9, 10): matching an egg turns it into the next stage; the final stage is
// erased at once.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectEgg : public KQObjectSpecial {
public:
    explicit KQObjectEgg(KQOBJECT_TYPE type);

    // True for the final stage (type 10).
    bool IsEraseImmediately() const override;
};
