/*
 * Adapts a node's x and y scale to a tween by packing them into one Point.
 */
#include "ScaleBy.h"

#include "engine/nodes/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, {factorX, factorY}, Mode::Times));
}

ScaleBy* ScaleBy::clone() const {
    return create(duration(), value().x, value().y);
}

Action* ScaleBy::reverse() const {
    // The factors multiply, so the way back is the reciprocal: a factor of 2 reverses to 0.5, not
    // to -2.
    return create(duration(), 1 / value().x, 1 / value().y);
}

Point ScaleBy::read(const Node& node) const {
    return {node.scaleX(), node.scaleY()};
}

void ScaleBy::write(Node& node, Point value) const {
    node.setScale(value.x, value.y);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, {scaleX, scaleY}, Mode::To));
}

// Goes through ScaleTo's create(), so the copy keeps a final scale and not a factor.
ScaleTo* ScaleTo::clone() const {
    return create(duration(), value().x, value().y);
}

}  // namespace engine
