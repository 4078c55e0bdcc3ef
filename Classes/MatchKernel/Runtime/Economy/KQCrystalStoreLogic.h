#pragma once
// The crystal store's logic: the store's entries and their crystals, the grant of a finished
// store purchase (once per transaction id) and the holiday sale, which adds a percentage to
// plain store purchases while it is open. The game scene listens on m_kHolidayReadySignal,
// raised when a sale opens.
//
//   logic->LocalBuyFinished(orderId, sku, KQCrystalStoreLogic::OFFER_TYPE_NONE);
//   int32_t crystals = logic->GetCrystalNumOfEntry(*entry);

#include <json/value.h>

#include <boost/signals2/signal.hpp>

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
    // Takes the holiday-event reply of the game server.
    virtual void SetHolidayEventParam(const Json::Value& reply) = 0;
    // Forgets the holiday-sale state.
    virtual void ResetHolidayEventData() = 0;

    // The holiday sale: open, its percent, seconds left (0 when closed) and those seconds as
    // a duration text; its name, display duration and the downloaded pictures' paths.
    virtual bool IsInHolidayEvent() const = 0;
    virtual int32_t GetPercentAddi() const = 0;
    virtual int32_t GetHolidayEventEndSeconds() const = 0;
    virtual std::string GetHolidayEventEndTimeString() const = 0;
    virtual std::string GetHolidayEventName() const = 0;
    virtual std::string GetHolidayEventDisplayDuration() const = 0;
    virtual std::string GetLocalEventSpritePathName() const = 0;
    virtual std::string GetLocalEventButtonPathName() const = 0;

    // Raised when a holiday sale has opened.
    boost::signals2::signal<void()> m_kHolidayReadySignal;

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
    // The store's entries of group 0 and the running platform, in store order; the entries
    // stay the store's.
    virtual std::vector<const CRYSTAL_STORE_ENTRY*> GetCrystalStoreEntries() const = 0;
    // The crystals of a plain purchase of the entry, with the holiday percent while a sale is
    // open; the bonus percent shown on its row.
    virtual int32_t GetCrystalNumOfEntry(const CRYSTAL_STORE_ENTRY& entry) const = 0;
    virtual int32_t GetDiscountOfEntry(const CRYSTAL_STORE_ENTRY& entry) const = 0;
    // The crystals a purchase of the offer type grants; 0 for an unknown type.
    virtual int32_t GetCrystalNumberToIncrease(const CRYSTAL_STORE_ENTRY& entry,
                                               OfferType offerType) const = 0;
    // "iap", "iap_special", "iap_exclusive", "iap_starter", "iap_weekend_sale"; "" for an
    // unknown type.
    virtual std::string GetLogPurchaseType(OfferType offerType) const = 0;
    // The price text of the product's entry, "$0" when none; its amount (0 for "$0").
    virtual std::string GetPriceByProductIdentifier(const std::string& productId) const = 0;
    virtual float GetDollarValueByProductIdentifier(const std::string& productId) const = 0;
    // End of store purchases.
};
