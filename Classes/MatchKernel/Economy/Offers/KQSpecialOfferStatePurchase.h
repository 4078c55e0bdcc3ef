#pragma once
// An offer dialog is up: its close or purchase result settles which offer goes on.

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferState.h"

class KQSpecialOfferStatePurchase : public KQSpecialOfferState {
public:
    using KQSpecialOfferState::KQSpecialOfferState;
    void handle() override;
};
