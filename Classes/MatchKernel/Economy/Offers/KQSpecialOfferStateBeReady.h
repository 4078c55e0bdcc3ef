#pragma once
// A special offer is ready: the next request from a level-failed dialog, the out-of-moves dialog
// or the periodic request shows it.

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferState.h"

class KQSpecialOfferStateBeReady : public KQSpecialOfferState {
public:
    using KQSpecialOfferState::KQSpecialOfferState;
    void handle() override;
};
