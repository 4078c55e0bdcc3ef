#pragma once
// Puts the process in a time zone (TZ) while it lives, so that local times do not depend on
// the machine, and puts the previous zone back at the end of the scope. SetLocalTime sets a
// FakeClock to a local time of that zone, with the zone's offset at that time.
//
//   FixedTimeZone zone("Europe/Berlin");
//   zone.SetLocalTime(clock, "2026-03-28 21:30:00");

#include <optional>
#include <string>

namespace testing_support {

class FakeClock;

class FixedTimeZone {
public:
    explicit FixedTimeZone(const char* zone);
    ~FixedTimeZone();
    FixedTimeZone(const FixedTimeZone&) = delete;
    FixedTimeZone& operator=(const FixedTimeZone&) = delete;

    // The clock's wall seconds and local offset at the local time "YYYY-MM-DD hh:mm:ss".
    void SetLocalTime(FakeClock& clock, const char* localTime) const;

private:
    std::optional<std::string> m_previous;
};

}  // namespace testing_support
