#pragma once
// The crystal store's logic (holiday sale). Only what the player data, the game messages and
// the login logic call is declared here; the store itself comes with the economy.

#include <json/value.h>

#include <cstdint>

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

    // Asks the game server for the holiday sale when one runs and the player may see it.
    virtual void AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER trigger) = 0;
    // Takes the holiday-event reply of the game server.
    virtual void SetHolidayEventParam(const Json::Value& reply) = 0;
    // Forgets the holiday-sale state.
    virtual void ResetHolidayEventData() = 0;
};
