#pragma once
// Collectibles (types 26 "Nut" and 27 "Banana"): collected on collectible squares.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectCollectible : public KQObjectSpecial {
public:
    explicit KQObjectCollectible(KQOBJECT_TYPE type);

    bool CanShuffle() const override;           // false
    bool IsCollectibleObject() const override;  // true
};
