#pragma once
// Ice (type 21): an obstacle removed by one hit.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectIce : public KQObjectSpecial {
public:
    KQObjectIce();

    // Changes the state at once; the record the hitting rule performs.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;  // always
};
