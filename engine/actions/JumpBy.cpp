/*
 * Moves a node along a straight line with a parabolic lift for each hop. start() fixes the origin
 * and the full offset, and update() computes the position from these alone, so no error builds up
 * between steps.
 */
#include "JumpBy.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, Point offset, float height, int jumps) {
    return autoreleased(new JumpBy(duration, offset, height, jumps, false));
}

JumpBy* JumpBy::clone() const {
    return create(duration(), m_value, m_height, m_jumps);
}

Action* JumpBy::reverse() const {
    // The height keeps its sign, so the way back hops to the same side.
    return create(duration(), -m_value, m_height, m_jumps);
}

void JumpBy::start(Node* target) {
    TimedAction::start(target);
    m_from = target->position();
    m_delta = m_absolute ? m_value - m_from : m_value;
}

void JumpBy::update(float t) {
    Node* node = target();
    if (!node) {
        return;
    }
    if (t == 1) {
        node->setPosition(m_from + m_delta);
        return;
    }
    // With 2 jumps, t = 0.25 gives f = 0.5 and the full height, while t = 0.5 gives f = 0, back on
    // the line.
    const float f = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    const float lift = m_height * 4 * f * (1 - f);
    node->setPosition(m_from + m_delta * t + Point{0, lift});
}

JumpTo* JumpTo::create(float duration, Point position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps, true));
}

JumpTo* JumpTo::clone() const {
    return create(duration(), m_value, m_height, m_jumps);
}

}  // namespace engine
