#pragma once
// A clock the test sets by hand. While it lives it is the clock in use (KQClock::Get); it
// puts the previous one back when it goes.
//
//   FakeClock clock(1700000000);
//   clock.Advance(3600);

#include <cstdint>

#include "Classes/Base/KQClock.h"

namespace testing_support {

class FakeClock : public KQClock {
public:
    explicit FakeClock(int64_t wallSeconds = 1700000000, int64_t bootSeconds = 1000,
                       int32_t localOffsetSeconds = 0);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    int64_t WallSeconds() const override { return m_wallSeconds; }
    int64_t BootSeconds() const override { return m_bootSeconds; }
    int32_t LocalOffsetSeconds() const override { return m_localOffsetSeconds; }

    // Moves both the wall and the boot clock on by the seconds.
    void Advance(int64_t seconds);
    // Sets the wall clock alone (a clock change on the device; the boot clock does not jump).
    void SetWallSeconds(int64_t seconds) { m_wallSeconds = seconds; }
    void SetBootSeconds(int64_t seconds) { m_bootSeconds = seconds; }
    void SetLocalOffsetSeconds(int32_t seconds) { m_localOffsetSeconds = seconds; }

private:
    int64_t m_wallSeconds;
    int64_t m_bootSeconds;
    int32_t m_localOffsetSeconds;
    const KQClock* m_previous;
};

}  // namespace testing_support
