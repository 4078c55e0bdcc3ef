#include "Classes/Base/KQSystemClock.h"

#include <ctime>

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
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}
