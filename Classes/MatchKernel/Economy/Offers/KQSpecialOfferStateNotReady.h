#pragma once
// Below the level where special offers start: the starter pack may still show, and the exclusive
// offer on entering the map.

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferState.h"

class KQSpecialOfferStateNotReady : public KQSpecialOfferState {
public:
    using KQSpecialOfferState::KQSpecialOfferState;
    void handle() override;
};
