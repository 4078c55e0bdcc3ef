/*
 * Moves a node along a cubic curve. start() takes the node's position as the origin and turns
 * absolute points into offsets from it, so update() needs one formula for both classes and must
 * run after start().
 */
#include "BezierBy.h"

#include "engine/nodes/Node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, BezierCurve curve) {
    return autoreleased(new BezierBy(duration, curve, false));
}

BezierBy* BezierBy::clone() const {
    return create(duration(), m_curve);
}

// The same curve walked back from its end: relative to the end, the controls swap.
Action* BezierBy::reverse() const {
    return create(duration(),
                  {m_curve.control2 - m_curve.end, m_curve.control1 - m_curve.end, -m_curve.end});
}

void BezierBy::start(Node* target) {
    TimedAction::start(target);
    m_from = target->position();
    // An absolute end of (10, 0) with the node at (4, 0) becomes (6, 0). m_curve stays as given,
    // so clone() and a later start() still work from the original points.
    m_relative = m_absolute ? BezierCurve{m_curve.control1 - m_from, m_curve.control2 - m_from,
                                          m_curve.end - m_from}
                            : m_curve;
}

void BezierBy::update(float t) {
    Node* node = target();
    if (!node) {
        return;
    }
    if (t == 1) {
        node->setPosition(m_from + m_relative.end);
        return;
    }
    // The start point is the zero offset, so its u^3 term drops out. At t = 0.5 the three weights
    // are 0.375, 0.375 and 0.125.
    const float u = 1 - t;
    const Point offset = m_relative.control1 * (3 * u * u * t) +
                         m_relative.control2 * (3 * u * t * t) + m_relative.end * (t * t * t);
    node->setPosition(m_from + offset);
}

BezierTo* BezierTo::create(float duration, BezierCurve curve) {
    return autoreleased(new BezierTo(duration, curve, true));
}

BezierTo* BezierTo::clone() const {
    return create(duration(), m_curve);
}

}  // namespace engine
