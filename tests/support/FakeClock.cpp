/*
 * Installs the fake through KQClock::Replace and keeps the clock it displaced for the destructor,
 * so nested fakes must end in reverse order of creation.
 */
#include "FakeClock.h"

namespace testing_support {

// m_previous is declared last, so the three times are set before the clock goes into use.
FakeClock::FakeClock(int64_t wallSeconds, int64_t bootSeconds, int32_t localOffsetSeconds)
    : m_wallSeconds(wallSeconds),
      m_bootSeconds(bootSeconds),
      m_localOffsetSeconds(localOffsetSeconds),
      m_previous(KQClock::Replace(this)) {}

FakeClock::~FakeClock() {
    KQClock::Replace(m_previous);
}

void FakeClock::Advance(int64_t seconds) {
    m_wallSeconds += seconds;
    m_bootSeconds += seconds;
}

}  // namespace testing_support
