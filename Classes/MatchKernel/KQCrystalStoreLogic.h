#pragma once
// The crystal store's logic. Only what the player data calls is declared here; the store
// itself comes with the economy.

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
};
