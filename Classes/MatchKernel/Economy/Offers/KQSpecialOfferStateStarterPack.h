#pragma once
// The starter pack is in effect: its icon opens it until its time is over or it is bought.

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferState.h"

class KQSpecialOfferStateStarterPack : public KQSpecialOfferState {
public:
    using KQSpecialOfferState::KQSpecialOfferState;
    void handle() override;
};
