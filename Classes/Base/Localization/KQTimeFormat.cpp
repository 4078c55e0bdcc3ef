/*
 * Turns seconds into countdown and duration texts. The plain and the localized countdown share
 * CountdownText and differ only in the day unit, while the hhmmss form keeps counting hours past a
 * day.
 */
#include "KQTimeFormat.h"

#include "Classes/Base/KQStringFormat.h"
#include "QorLocalization.h"

namespace {

constexpr int kSecondsPerDay = 86400;

// The localized day unit is looked up only when a day form is written.
std::string CountdownText(int seconds, bool localizedDayUnit) {
    const int total = seconds < 0 ? 0 : seconds;
    const int days = total / kSecondsPerDay;
    const int hours = total / 3600 % 24;
    const int minutes = total / 60 % 60;
    // The day part appears from 86400 seconds on: 86399 gives "23:59:59" and 86400 gives "1d
    // 00:00:00".
    if (days > 0) {
        return FormatStr("%d%s %02d:%02d:%02d", days, localizedDayUnit ? STR("d") : "d", hours,
                         minutes, total % 60);
    }
    return FormatStr("%02d:%02d:%02d", hours, minutes, total % 60);
}

}  // namespace

long toDays(long seconds) {
    return seconds < 0 ? 0 : seconds / kSecondsPerDay;
}

std::string SecondsToString(int seconds) {
    return CountdownText(seconds, false);
}

std::string SecondsToLocalString(int seconds) {
    return CountdownText(seconds, true);
}

std::string SecondsToHhmmssString(int seconds) {
    const int total = seconds < 0 ? 0 : seconds;
    // The hours take no % 24, so 86400 gives "24:00:00".
    return FormatStr("%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
}
