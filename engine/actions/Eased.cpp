/*
 * Wraps a timed action and feeds it eased progress. The wrapper keeps the time; the inner action
 * is not stepped here, only started, updated and stopped along with it.
 */
#include "Eased.h"

#include "engine/EngineFail.h"

namespace engine {

Eased* Eased::create(Action* action, Ease ease, float rate) {
    // The cast of a null action is null as well, so null also fails here, before target() is
    // called on it.
    if (!dynamic_cast<TimedAction*>(action)) {
        fail("Eased needs a timed action");
    }
    if (action->target()) {
        fail("Eased of an action that is already running");
    }
    return autoreleased(new Eased(action, ease, rate));
}

Eased::Eased(Action* action, Ease ease, float rate)
    : TimedAction(action->duration()), m_action(action), m_ease(ease), m_rate(rate) {}

Eased* Eased::clone() const {
    return create(m_action->clone(), m_ease, m_rate);
}

Action* Eased::reverse() const {
    Action* reversed = m_action->reverse();
    // The null test must come first, since create() treats null as fatal.
    return reversed ? create(reversed, mirroredEase(m_ease), m_rate) : nullptr;
}

void Eased::start(Node* target) {
    TimedAction::start(target);
    m_action->start(target);
}

void Eased::update(float t) {
    m_action->update(applyEase(m_ease, t, m_rate));
}

void Eased::stop() {
    m_action->stop();
    TimedAction::stop();
}

}  // namespace engine
