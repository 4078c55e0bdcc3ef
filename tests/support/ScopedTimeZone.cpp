/*
 * Swaps TZ in the environment and calls tzset after each change, so that the C library rereads it.
 */
#include "ScopedTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace testing_support {

ScopedTimeZone::ScopedTimeZone(const char* zone) {
    if (const char* previous = std::getenv("TZ")) {
        m_previous = previous;
    }
    setenv("TZ", zone, 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    // An empty optional means TZ was unset, which is not the same as set to empty text.
    if (m_previous) {
        setenv("TZ", m_previous->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace testing_support
