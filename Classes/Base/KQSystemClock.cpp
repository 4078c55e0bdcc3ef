#include "Classes/Base/KQSystemClock.h"

#include <ctime>

#include "Classes/Base/KQLocalTime.h"

int64_t KQSystemClock::WallSeconds() const {
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t KQSystemClock::BootSeconds() const {
    timespec now{};
    // CLOCK_BOOTTIME keeps counting while the device sleeps, like the up-time clock.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<int64_t>(now.tv_sec);
}

int32_t KQSystemClock::LocalOffsetSeconds() const {
    return static_cast<int32_t>(LocalTimeOf(std::time(nullptr)).tm_gmtoff);
}
