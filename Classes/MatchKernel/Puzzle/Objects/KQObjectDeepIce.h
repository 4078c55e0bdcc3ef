#pragma once
// Deep ice (type 22): an obstacle removed by two hits.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectDeepIce : public KQObjectSpecial {
public:
    KQObjectDeepIce();

    // Changes the state at once; the record the hitting rule performs.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;      // always
    int32_t GetStateCount() const override;  // 0 to 1
};
