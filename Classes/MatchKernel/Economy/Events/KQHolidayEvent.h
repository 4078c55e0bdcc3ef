#pragma once
// The parameters of one holiday-sale opening, as the game server grants it.

#include <cstdint>

struct KQHolidayEvent {
    // Bonus percent of plain store purchases.
    int32_t percentage = 0;
    // Seconds the sale stays open.
    int32_t duration = 0;
    // Seconds after the opening before the server may be asked again.
    int32_t nextTime = 0;
};
