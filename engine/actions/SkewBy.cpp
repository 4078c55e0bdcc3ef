/*
 * Feeds a node's two skew angles to a tween as one Point. The mode chosen in create() makes them
 * an offset or the final angles.
 */
#include "SkewBy.h"

#include "engine/nodes/Node.h"

namespace engine {

SkewBy* SkewBy::create(float duration, float xDegrees, float yDegrees) {
    return autoreleased(new SkewBy(duration, {xDegrees, yDegrees}, Mode::By));
}

SkewBy* SkewBy::clone() const {
    return create(duration(), value().x, value().y);
}

Action* SkewBy::reverse() const {
    // A skew by (10, -5) reverses to (-10, 5).
    return create(duration(), -value().x, -value().y);
}

Point SkewBy::read(const Node& node) const {
    return {node.skewX(), node.skewY()};
}

void SkewBy::write(Node& node, Point value) const {
    node.setSkew(value.x, value.y);
}

SkewTo* SkewTo::create(float duration, float xDegrees, float yDegrees) {
    return autoreleased(new SkewTo(duration, {xDegrees, yDegrees}, Mode::To));
}

// Goes through SkewTo's create(), so the copy keeps the To mode.
SkewTo* SkewTo::clone() const {
    return create(duration(), value().x, value().y);
}

}  // namespace engine
