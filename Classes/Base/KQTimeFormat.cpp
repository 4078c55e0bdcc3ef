/*
 * Turns seconds into day counts and clock texts by integer division; negative input counts as 0.
 */
#include "KQTimeFormat.h"

#include "KQStringFormat.h"

namespace {

constexpr int kSecondsPerDay = 86400;

}  // namespace

long toDays(long seconds) {
    return seconds < 0 ? 0 : seconds / kSecondsPerDay;
}

std::string SecondsToString(int seconds) {
    const int total = seconds < 0 ? 0 : seconds;
    const int days = total / kSecondsPerDay;
    // 93784 seconds are 26 whole hours, and 26 % 24 leaves 2 beside the one day: "1d 02:03:04".
    const int hours = total / 3600 % 24;
    const int minutes = total / 60 % 60;
    if (days > 0) {
        return FormatStr("%dd %02d:%02d:%02d", days, hours, minutes, total % 60);
    }
    return FormatStr("%02d:%02d:%02d", hours, minutes, total % 60);
}

std::string SecondsToHhmmssString(int seconds) {
    // Hours are not reduced by days here: 93784 gives "26:03:04".
    const int total = seconds < 0 ? 0 : seconds;
    return FormatStr("%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
}
