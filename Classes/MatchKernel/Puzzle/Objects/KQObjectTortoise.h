#pragma once
// Tortoise (type 13): lays an egg and moves when hit.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectTortoise : public KQObjectSpecial {
public:
    KQObjectTortoise();

    // Changes the state at once; the record the hitting rule performs.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;  // always
};
