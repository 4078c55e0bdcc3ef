/*
 * Tests a node for touch by walking up its parents for a hidden one and by moving the touch into
 * the node's own space.
 */
#include "WidgetTouch.h"

#include "engine/input/Touch.h"
#include "engine/nodes/Node.h"

namespace engine {

bool isShownUpTree(const Node& node) {
    for (const Node* up = &node; up; up = up->parent()) {
        if (!up->isVisible()) {
            return false;
        }
    }
    return true;
}

bool touchHits(const Node& node, const Touch& touch) {
    return Rect{{0, 0}, node.contentSize()}.contains(touch.locationIn(node));
}

}  // namespace engine
