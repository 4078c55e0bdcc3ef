/*
 * Runs several actions on one target at once by handing each child its own fraction of the shared
 * clock. start passes the target on, update advances the children that still run, and stop ends
 * those left over. m_finished, parallel to m_actions, makes sure that a child which has ended is
 * not updated again.
 */
#include "Spawn.h"

#include <algorithm>

#include "engine/actions/ActionList.h"

namespace engine {

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    std::vector<Rc<Action>> held = ActionList::hold(actions, "Spawn");
    float longest = 0;
    for (const Rc<Action>& action : held) {
        longest = std::max(longest, action->duration());
    }
    return autoreleased(new Spawn(std::move(held), longest));
}

Spawn::Spawn(std::vector<Rc<Action>> actions, float duration)
    : TimedAction(duration), m_actions(std::move(actions)) {}

Spawn* Spawn::clone() const {
    return autoreleased(new Spawn(ActionList::clones(m_actions), duration()));
}

Action* Spawn::reverse() const {
    std::vector<Rc<Action>> reversed = ActionList::reverses(m_actions);
    // An empty result from a non-empty list means some child has no reverse; a Spawn without
    // children still reverses to an empty one.
    if (reversed.empty() && !m_actions.empty()) {
        return nullptr;
    }
    return autoreleased(new Spawn(std::move(reversed), duration()));
}

void Spawn::start(Node* target) {
    TimedAction::start(target);
    // Sized and cleared on each start, so the same Spawn can run again.
    m_finished.assign(m_actions.size(), false);
    for (const Rc<Action>& action : m_actions) {
        action->start(target);
    }
}

void Spawn::update(float t) {
    const double time = t == 1 ? duration() : static_cast<double>(t) * duration();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) {
            continue;
        }
        Action& action = *m_actions[i];
        const double length = action.duration();
        // With children of 1 s and 2 s, t = 0.5 gives time 1: the first ends and the second gets
        // update(0.5). A child of zero length takes the other branch at its first update, so the
        // division never meets zero.
        if (time < length - kTolerance) {
            action.update(static_cast<float>(time / length));
        } else {
            m_finished[i] = true;
            action.update(1);
            if (target()) {
                action.stop();
            }
        }
        // Stopped meanwhile (an action removed the target with cleanup).
        if (!target()) {
            return;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // Before the first start m_finished is empty, hence the size check. The flag is set ahead
        // of the child's stop, so a nested stop passes over that child.
        if (i < m_finished.size() && !m_finished[i]) {
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    }
    TimedAction::stop();
}

}  // namespace engine
