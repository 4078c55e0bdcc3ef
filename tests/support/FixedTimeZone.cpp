/*
 * Switches TZ for the whole process and restores it in the destructor, calling tzset after each
 * change so that the C library's local-time functions use the new zone.
 */
#include "FixedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/FakeClock.h"

namespace testing_support {

FixedTimeZone::FixedTimeZone(const char* zone) {
    if (const char* previous = std::getenv("TZ")) {
        m_previous = previous;
    }
    setenv("TZ", zone, 1);
    tzset();
}

FixedTimeZone::~FixedTimeZone() {
    if (m_previous) {
        setenv("TZ", m_previous->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

void FixedTimeZone::SetLocalTime(FakeClock& clock, const char* localTime) const {
    std::tm local{};
    ASSERT_NE(strptime(localTime, "%Y-%m-%d %H:%M:%S", &local), nullptr) << localTime;
    // Minus one lets mktime work out from the zone whether daylight saving applies; mktime also
    // fills in tm_gmtoff, read below.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    clock.SetWallSeconds(seconds);
    clock.SetLocalOffsetSeconds(static_cast<int32_t>(local.tm_gmtoff));
}

}  // namespace testing_support
