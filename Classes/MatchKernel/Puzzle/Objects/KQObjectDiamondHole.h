#pragma once
// Diamond hole (type 23): collected as a diamond target when hit.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectDiamondHole : public KQObjectSpecial {
public:
    KQObjectDiamondHole();

    // Changes the state at once; the record the hitting rule performs.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;  // always
};
