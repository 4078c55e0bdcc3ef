#pragma once
// Clamp box (type 35): a stash effect that the level applies once the box is finished.

#include "Classes/MatchKernel/KQObjectStashEffect.h"

class KQObjectClampBox : public KQObjectStashEffect {
public:
    KQObjectClampBox();

    bool CanShuffle() const override;  // false
};
