#pragma once
// The crystal store's logic (holiday sale, store purchases). Only what the runtime, the player
// data, the game messages and the login logic call is declared here; the store itself comes
// with the economy. The logic is a session object.

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CRYSTAL_STORE_ENTRY;
class KQCrystalStore;
class KQUserData;

// What made the game ask for the holiday sale.
enum KQHOLIDAY_EVENT_TRIGGER : int32_t {
    KQHOLIDAY_EVENT_TRIGGER_SUCCESS = 0,
    KQHOLIDAY_EVENT_TRIGGER_FAIL = 1,
    KQHOLIDAY_EVENT_TRIGGER_BUY_ITEM = 2,
    KQHOLIDAY_EVENT_TRIGGER_USE_ITEM = 3,
    KQHOLIDAY_EVENT_TRIGGER_PN = 4,
};

class KQCrystalStoreLogic {
public:
    virtual ~KQCrystalStoreLogic() = default;

    // The user binding (runtime). Binds the logic to the user's progress record; false when it
    // cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQCrystalStore> crystalStore) = 0;
    // Restores the holiday-sale data of GAMEDATA record 6.
    virtual void InitWhenUserLogin() = 0;
    // The holiday-sale timers; seconds since the last frame.
    virtual void Update(float seconds) = 0;

    // Asks the game server for the holiday sale when one runs and the player may see it.
    virtual void AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER trigger) = 0;
    // A holiday sale runs now; its bonus in percent of the store crystals and its name.
    virtual bool IsInHolidayEvent() const = 0;
    virtual int32_t GetPercentAddi() const = 0;
    virtual std::string GetHolidayEventName() const = 0;
    // Takes the holiday-event reply of the game server.
    virtual void SetHolidayEventParam(const Json::Value& reply) = 0;
    // Forgets the holiday-sale state.
    virtual void ResetHolidayEventData() = 0;

    // Store purchases (data-iap).
    // What a store purchase bought.
    enum OfferType : int32_t {
        OFFER_TYPE_NONE = 0,  // a plain store entry
        OFFER_TYPE_SPECIAL_OFFER = 1,
        OFFER_TYPE_EXCLUSIVE_OFFER = 2,
        OFFER_TYPE_STARTER_PACK = 3,
        OFFER_TYPE_WEEKEND_SALE = 4,
    };
    // A store purchase succeeded: grants its crystals once per order.
    virtual void BuyCrystalSucceed(const std::string& orderId, const std::string& productId,
                                   const std::string& text, OfferType offerType) = 0;
    // The same at the local completion of a purchase.
    virtual void LocalBuyFinished(const std::string& orderId, const std::string& productId,
                                  OfferType offerType) = 0;
    // The store's entries in store order; the entries stay the store's.
    virtual std::vector<const CRYSTAL_STORE_ENTRY*> GetCrystalStoreEntries() const = 0;
    // End of store purchases.
};
