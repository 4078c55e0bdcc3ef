/*
 * Plays actions in a row inside one timed action. The constructor lays out their start times;
 * update() turns t into elapsed time and walks forward from m_current, starting, updating and
 * stopping actions until one is not yet due or still running. Finished actions are not revisited
 * until start() rewinds.
 */
#include "Sequence.h"

#include <algorithm>

#include "engine/actions/ActionList.h"

namespace engine {

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    std::vector<Rc<Action>> held = ActionList::hold(actions, "Sequence");
    // Summed in double and narrowed once, so float rounding does not build up.
    double total = 0;
    for (const Rc<Action>& action : held) {
        total += action->duration();
    }
    return autoreleased(new Sequence(std::move(held), static_cast<float>(total)));
}

Sequence::Sequence(std::vector<Rc<Action>> actions, float duration)
    : TimedAction(duration), m_actions(std::move(actions)) {
    double start = 0;
    for (const Rc<Action>& action : m_actions) {
        // Durations of 1, 0 and 2 give starts of 0, 1 and 1: an instant shares its start with the
        // next action.
        m_starts.push_back(start);
        start += action->duration();
    }
}

Sequence* Sequence::clone() const {
    return autoreleased(new Sequence(ActionList::clones(m_actions), duration()));
}

Action* Sequence::reverse() const {
    std::vector<Rc<Action>> reversed = ActionList::reverses(m_actions);
    // An empty result for a non-empty list means that an action does not reverse; an empty
    // sequence passes.
    if (reversed.empty() && !m_actions.empty()) {
        return nullptr;
    }
    std::reverse(reversed.begin(), reversed.end());
    return autoreleased(new Sequence(std::move(reversed), duration()));
}

void Sequence::start(Node* target) {
    TimedAction::start(target);
    m_current = 0;
    m_currentStarted = false;
}

// Each pass stops when the sequence was stopped meanwhile (an action removed the target
// with cleanup): then target() is null.
void Sequence::update(float t) {
    const double time = t == 1 ? duration() : static_cast<double>(t) * duration();
    while (m_current < m_actions.size()) {
        Action& action = *m_actions[m_current];
        const double start = m_starts[m_current];
        if (!m_currentStarted) {
            if (time + kTolerance < start) {
                return;
            }
            action.start(target());
            m_currentStarted = true;
        }
        const double length = action.duration();
        // An instant has length 0, so this test fails once it has started and it goes on to
        // update(1). With durations 1, 0 and 2, a step to time 2 ends the first, fires the instant
        // and updates the third with 0.5.
        if (time < start + length - kTolerance) {
            action.update(static_cast<float>((time - start) / length));
            return;
        }
        action.update(1);
        if (!target()) {
            return;
        }
        action.stop();
        ++m_current;
        m_currentStarted = false;
    }
}

void Sequence::stop() {
    // After the last action m_current is past the end, and an action not yet started needs no
    // stop.
    if (m_currentStarted && m_current < m_actions.size()) {
        m_currentStarted = false;
        m_actions[m_current]->stop();
    }
    TimedAction::stop();
}

}  // namespace engine
