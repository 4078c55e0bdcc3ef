/*
 * Reads the clock in use before replacing it, and puts it back on destruction.
 */
#include "PlayClock.h"

PlayClock::PlayClock()
    : m_iStartWall(KQClock::Get().WallSeconds()),
      m_iStartBoot(KQClock::Get().BootSeconds()),
      m_iLocalOffset(KQClock::Get().LocalOffsetSeconds()),
      m_pPrevious(KQClock::Replace(this)) {}

PlayClock::~PlayClock() {
    KQClock::Replace(m_pPrevious);
}
