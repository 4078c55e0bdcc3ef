#pragma once
// The crystal store logic (holiday sale) as the game messages and the login logic use it;
// the logic itself comes with the economy.

#include <json/value.h>

class KQCrystalStoreLogic {
public:
    virtual ~KQCrystalStoreLogic() = default;

    // Takes the holiday-event reply of the game server.
    virtual void SetHolidayEventParam(const Json::Value& reply) = 0;
    // Forgets the holiday-sale state.
    virtual void ResetHolidayEventData() = 0;
};
