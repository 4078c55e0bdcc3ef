/*
 * Plays one action several times inside a single timed action. update() turns t into elapsed time
 * and walks the rounds up to it; m_rounds counts the finished ones, and m_roundStarted tells
 * whether the inner action is between its start and its stop.
 */
#include "Repeat.h"

#include "engine/EngineFail.h"

namespace engine {

Repeat* Repeat::create(Action* action, unsigned times) {
    if (!action || times == 0) {
        fail("Repeat needs an action and at least one round");
    }
    if (action->target()) {
        fail("Repeat of an action that is already running");
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(Action* action, unsigned times)
    : TimedAction(static_cast<float>(static_cast<double>(action->duration()) * times)),
      m_action(action),
      m_times(times) {}

Repeat* Repeat::clone() const {
    return create(m_action->clone(), m_times);
}

Action* Repeat::reverse() const {
    Action* reversed = m_action->reverse();
    return reversed ? create(reversed, m_times) : nullptr;
}

void Repeat::start(Node* target) {
    // The inner action is not started here; the first update() does that.
    TimedAction::start(target);
    m_rounds = 0;
    m_roundStarted = false;
}

void Repeat::update(float t) {
    const double time = t == 1 ? duration() : static_cast<double>(t) * duration();
    const double length = m_action->duration();
    while (m_rounds < m_times) {
        if (!m_roundStarted) {
            m_action->start(target());
            m_roundStarted = true;
        }
        // With 3 rounds of 2 seconds, a step to time 5 finishes two rounds and updates the third
        // with (5 - 4) / 2 = 0.5.
        const double start = m_rounds * length;
        // For an action of length 0, time and start are both 0, so this test fails and the
        // division is not reached.
        if (time < start + length - kTolerance) {
            m_action->update(static_cast<float>((time - start) / length));
            return;
        }
        m_action->update(1);
        // Stopped meanwhile (the action removed the target with cleanup).
        if (!target()) {
            return;
        }
        m_action->stop();
        ++m_rounds;
        m_roundStarted = false;
    }
}

void Repeat::stop() {
    // Between rounds the inner action is already stopped. Clearing the flag first keeps a nested
    // stop() from stopping it twice.
    if (m_roundStarted) {
        m_roundStarted = false;
        m_action->stop();
    }
    TimedAction::stop();
}

}  // namespace engine
