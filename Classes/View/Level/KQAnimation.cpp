/*
 * Passes the frame tick and the automatic swap to the held level and keeps the state number;
 * without a level, ticks are ignored and swaps answer 1.
 */
#include "KQAnimation.h"

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQAnimation::Update(float seconds) {
    if (m_pLevel) {
        m_pLevel->Update(seconds);
    }
}

void KQAnimation::setState(int32_t state) {
    m_iState = state;
}

bool KQAnimation::StartLevel(std::shared_ptr<KQLevelRuntime> level) {
    m_pLevel = std::move(level);
    return m_pLevel != nullptr;
}

void KQAnimation::ChangeState(int32_t state) {
    // Stored before the call, so a callback that asks getState() reads the new state.
    m_iState = state;
    if (m_fnStateCallback) {
        m_fnStateCallback(state);
    }
}

int32_t KQAnimation::SwitchObject(int32_t a, int32_t b) {
    if (!m_pLevel) {
        QorLog(2, "%s:%d, %s", "SwitchObject", __LINE__, "No level to switch objects in");
        return 1;
    }
    return m_pLevel->SwitchCell(KQCELLINDEX(a), KQCELLINDEX(b));
}
