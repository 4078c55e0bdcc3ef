#pragma once
// The machine's clocks behind KQClock: time(), CLOCK_BOOTTIME and the local time zone.

#include "Classes/Base/KQClock.h"

class KQSystemClock : public KQClock {
public:
    int64_t WallSeconds() const override;
    int64_t BootSeconds() const override;
    int32_t LocalOffsetSeconds() const override;
};
