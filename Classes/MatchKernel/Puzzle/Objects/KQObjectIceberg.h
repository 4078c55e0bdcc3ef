#pragma once
// Iceberg (type 29): where a polar bear jumps to.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectIceberg : public KQObjectSpecial {
public:
    KQObjectIceberg();

    bool IsIcebergObject() const override;  // true
};
