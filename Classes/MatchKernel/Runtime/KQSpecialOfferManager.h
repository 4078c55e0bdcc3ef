#pragma once
// The special-offer state machine. Only what the purchase messages call is declared here; the
// machine comes with the economy.

#include <cstdint>

class KQSpecialOfferManager {
public:
    // Why the machine is asked to move on.
    enum FromWhere : int32_t {
        FROM_PURCHASE_SUCCEEDED = 6,
        FROM_PURCHASE_FAILED = 7,
    };

    virtual ~KQSpecialOfferManager() = default;

    // Puts the machine into its initial state.
    virtual void setInitialState() = 0;
    virtual void setFromWhere(FromWhere origin) = 0;
    // Moves the machine on from the origin set last.
    virtual void request() = 0;
};
