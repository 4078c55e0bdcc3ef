#pragma once
// Clamp box (type 35): a stash effect that the level applies once the box is finished.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectStashEffect.h"

class KQObjectClampBox : public KQObjectStashEffect {
public:
    KQObjectClampBox();

    bool CanShuffle() const override;  // false
    // Two hits: 0 -> 1, then 2 and removed (the level collects its effect).
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;      // always
    int32_t GetStateCount() const override;  // 0 to 1
};
