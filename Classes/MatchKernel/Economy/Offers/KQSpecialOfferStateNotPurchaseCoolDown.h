#pragma once
// A special offer's icon time is over: the same offer waits before it is ready again.

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferState.h"

class KQSpecialOfferStateNotPurchaseCoolDown : public KQSpecialOfferState {
public:
    using KQSpecialOfferState::KQSpecialOfferState;
    void handle() override;
};
