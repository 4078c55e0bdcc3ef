#pragma once
// The one source of time for the game logic: the wall clock, the device's up-time clock and
// the local time zone. The system clock answers unless a test has put another clock in place.
//
//   int64_t now = KQClock::Get().WallSeconds();

#include <cstdint>

class KQClock {
public:
    virtual ~KQClock() = default;

    // Whole seconds since 1970-01-01 00:00 UTC.
    virtual int64_t WallSeconds() const = 0;
    // Whole seconds of the up-time clock (monotonic, counts from the device's start).
    virtual int64_t BootSeconds() const = 0;
    // Seconds to add to UTC for the local time at the wall clock's now (east positive).
    virtual int32_t LocalOffsetSeconds() const = 0;

    // The clock in use: the system clock unless one was put in place with Replace.
    static const KQClock& Get();
    // Puts a clock in place (null restores the system clock) and answers the one it replaced
    // (null when that was the system clock). The caller keeps ownership.
    static const KQClock* Replace(const KQClock* clock);
};
