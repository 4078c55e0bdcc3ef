#pragma once
// Every special offer has run: only the exclusive offer may still show, on entering the map.

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferState.h"

class KQSpecialOfferStateEnd : public KQSpecialOfferState {
public:
    using KQSpecialOfferState::KQSpecialOfferState;
    void handle() override;
};
