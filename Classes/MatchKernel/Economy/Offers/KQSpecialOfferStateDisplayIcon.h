#pragma once
// A special offer was shown and not bought: its world-map icon stays for a day.

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferState.h"

class KQSpecialOfferStateDisplayIcon : public KQSpecialOfferState {
public:
    using KQSpecialOfferState::KQSpecialOfferState;
    void handle() override;
};
