#pragma once
// Flower (type 7): an obstacle that takes three hits.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectFlower : public KQObjectSpecial {
public:
    KQObjectFlower();

    // Changes the state at once; the record the hitting rule performs.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;      // always
    int32_t GetStateCount() const override;  // 0 to 2
};
