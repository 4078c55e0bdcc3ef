#include "KQLocalTime.h"

namespace {

// The wall-clock second of the local day of `day` at the time of day.
int64_t AtTimeOfDay(std::tm day, int32_t hour, int32_t minute, int32_t second) {
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = second;
    day.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&day));
}

}  // namespace

std::tm LocalTimeOf(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

int64_t NextLocalTimeOfDay(int64_t now, int32_t hour, int32_t minute, int32_t second) {
    std::tm day = LocalTimeOf(now);
    const int64_t today = AtTimeOfDay(day, hour, minute, second);
    if (today >= now) {
        return today;
    }
    ++day.tm_mday;
    return AtTimeOfDay(day, hour, minute, second);
}
