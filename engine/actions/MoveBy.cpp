/*
 * Ties a tween to a node's position through read() and write(). The mode chosen in create() tells
 * whether the value is an offset or a destination.
 */
#include "MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Point offset) {
    return autoreleased(new MoveBy(duration, offset, Mode::By));
}

MoveBy* MoveBy::clone() const {
    return create(duration(), value());
}

Action* MoveBy::reverse() const {
    return create(duration(), -value());
}

Point MoveBy::read(const Node& node) const {
    return node.position();
}

void MoveBy::write(Node& node, Point value) const {
    node.setPosition(value);
}

MoveTo* MoveTo::create(float duration, Point position) {
    return autoreleased(new MoveTo(duration, position, Mode::To));
}

// The inherited clone() would turn the destination into an offset.
MoveTo* MoveTo::clone() const {
    return create(duration(), value());
}

}  // namespace engine
