/*
 * Answers the clock in use: a pointer set by Replace wins, and null falls back to one system clock
 * built on first use.
 */
#include "Classes/Base/KQClock.h"

#include "Classes/Base/KQSystemClock.h"

namespace {

const KQClock& SystemClock() {
    static const KQSystemClock clock;
    return clock;
}

const KQClock* replacement = nullptr;

}  // namespace

const KQClock& KQClock::Get() {
    return replacement != nullptr ? *replacement : SystemClock();
}

const KQClock* KQClock::Replace(const KQClock* clock) {
    const KQClock* previous = replacement;
    replacement = clock;
    return previous;
}
