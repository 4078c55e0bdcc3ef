#pragma once
// Barrel (type 11): an obstacle that pours out water pieces every third hit.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectBarrel : public KQObjectSpecial {
public:
    KQObjectBarrel();

    // Changes the state at once; the record the hitting rule performs.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;      // always
    int32_t GetStateCount() const override;  // 0 to 2
};
