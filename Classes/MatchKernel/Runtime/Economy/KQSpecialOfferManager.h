#pragma once
// The special-offer state machine: which of the special offer, the exclusive offer and the
// starter pack shows, when its dialog opens by itself and when its world-map icon shows.
// Screens set the place a request comes from, then request. The purchase messages, the
// runtime, the world map, the level-failed and out-of-moves dialogs and the offer dialog call
// it; the machine itself is the economy's.

#include <cstdint>

class KQSpecialOfferManager {
public:
    // Where a request comes from.
    enum FromWhere : int32_t {
        FROM_FAIL_LAYER_CLOSE = 0,
        FROM_FAIL_LAYER_RETRY = 1,
        FROM_WORLD_MAP_CLICK = 2,
        // The world map's periodic request; it never becomes the previous place.
        FROM_WORLD_MAP_SCHEDULER = 3,
        FROM_WORLD_MAP_ENTER = 4,
        FROM_SPECIAL_OFFER_LAYER_CLOSE = 5,
        FROM_PURCHASE_SUCCEEDED = 6,
        FROM_PURCHASE_FAILED = 7,
        FROM_DEFAULT_PLACE = 8,
        FROM_OUT_OF_MOVE_LAYER_PURCHASE = 9,
    };

    virtual ~KQSpecialOfferManager() = default;

    virtual void setFromWhere(FromWhere origin) = 0;
    // Lets the current state handle the place set last; false, with nothing done, before the
    // first setInitialState (the level-failed dialog then goes on by itself).
    virtual bool request() = 0;
    // Rebuilds the state from the player data (after a login, an archive choice, a deep link).
    virtual void setInitialState() = 0;
    // The offer dialog shows: the machine waits for its purchase or close.
    virtual void setStatePurchaseWhenSpecialOfferLayerShown() = 0;
    // The exclusive offer ended outside the machine.
    virtual void setStateAfterExclusiveOfferDone() = 0;

    // What the world map shows and whether an offer dialog is up.
    virtual bool shouldShowSpecialOfferIconOnWorldMap() const = 0;
    virtual bool shouldShowStarterPackIconOnWorldMap() const = 0;
    virtual bool isPurchaseState() const = 0;
    // Seconds left of the special offer's icon, the exclusive offer and the starter pack
    // (negative once past).
    virtual int32_t getDisplayIconCoolDownTime() const = 0;
    virtual int32_t getExclusiveOfferCoolDownTime() const = 0;
    virtual int32_t getStarterPackCoolDownTime() const = 0;
};
