#pragma once
// The base of every object that is not a normal piece.

#include "Classes/MatchKernel/KQObject.h"

class KQObjectSpecial : public KQObject {
public:
    std::shared_ptr<KQObjectSpecial> GetAsSpecial() override;

protected:
    // Marks the object as not normal.
    explicit KQObjectSpecial(KQOBJECT_TYPE type);
};
