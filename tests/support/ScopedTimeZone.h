#pragma once
// Puts the process in a fixed time zone (the TZ variable) while it lives and restores the
// previous one when it goes, so that local calendar days are the same on every machine.
//
//   ScopedTimeZone zone("Europe/Berlin");

#include <optional>
#include <string>

namespace testing_support {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

}  // namespace testing_support
