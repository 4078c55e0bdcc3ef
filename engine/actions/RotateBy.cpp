/*
 * Lets a float tween read and write a node's rotation. The mode picked in create() tells a turn by
 * an angle from a turn to one.
 */
#include "RotateBy.h"

#include "engine/nodes/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees, Mode::By));
}

RotateBy* RotateBy::clone() const {
    return create(duration(), value());
}

Action* RotateBy::reverse() const {
    return create(duration(), -value());
}

float RotateBy::read(const Node& node) const {
    return node.rotation();
}

void RotateBy::write(Node& node, float value) const {
    node.setRotation(value);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees, Mode::To));
}

// The inherited clone() would make this a turn by that many degrees.
RotateTo* RotateTo::clone() const {
    return create(duration(), value());
}

}  // namespace engine
