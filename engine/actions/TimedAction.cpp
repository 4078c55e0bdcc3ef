/*
 * Keeps an action's clock: start rewinds it, and step turns the elapsed time into the fraction
 * that update receives.
 */
#include "TimedAction.h"

#include <algorithm>
#include <string>

#include "engine/EngineFail.h"

namespace engine {

TimedAction::TimedAction(float duration) : m_duration(duration) {
    // Negated so that NaN is refused too.
    if (!(duration >= 0)) {
        fail("an action with the duration " + std::to_string(duration));
    }
}

void TimedAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
    m_done = false;
}

void TimedAction::step(float dt) {
    m_elapsed += dt;
    // A zero duration is done at the first step, which keeps the division below from 0 / 0.
    m_done = m_elapsed >= m_duration - kTolerance;
    update(m_done ? 1.0f : static_cast<float>(std::min(1.0, m_elapsed / m_duration)));
}

}  // namespace engine
