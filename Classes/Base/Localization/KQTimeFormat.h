#pragma once
// Countdown and duration texts from a number of seconds. Negative seconds count as 0.

#include <string>

// Whole days in the seconds.
long toDays(long seconds);
// "1d 02:03:04" from one day on, else "02:03:04"; hours wrap at 24.
std::string SecondsToString(int seconds);
// The same with the localized day unit (STR("d")): "1j 02:03:04" in french.
std::string SecondsToLocalString(int seconds);
// "25:01:01": total hours (not wrapped), minutes and seconds.
std::string SecondsToHhmmssString(int seconds);
