#pragma once
// Bird egg (types 14 to 17): four stages reached by matching; the final stage is erased at
// once.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectBirdEgg : public KQObjectSpecial {
public:
    explicit KQObjectBirdEgg(KQOBJECT_TYPE type);

    // True for the final stage (type 17).
    bool IsEraseImmediately() const override;
};
