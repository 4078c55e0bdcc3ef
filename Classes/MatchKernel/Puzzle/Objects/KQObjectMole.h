#pragma once
// Mole (type 24): digs a diamond hole after three hits.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectMole : public KQObjectSpecial {
public:
    KQObjectMole();

    // Changes the state at once; the record the hitting rule performs.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;      // always
    int32_t GetStateCount() const override;  // 0 to 2
};
