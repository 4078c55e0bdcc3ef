#pragma once
// Local calendar times of wall-clock seconds, in the process's time zone; the calendar and
// its daylight-saving changes are the C library's. "now" comes from KQClock.

#include <cstdint>
#include <ctime>

// The local date and time of the wall-clock second.
std::tm LocalTimeOf(int64_t seconds);
// The wall-clock second of the first local time of day at or after now. Each day's own
// offset counts: across a daylight-saving change the result is 23 or 25 hours of a day away.
int64_t NextLocalTimeOfDay(int64_t now, int32_t hour, int32_t minute, int32_t second);
