/*
 * Tiles a node vertically by visiting it at two temporary positions and then restoring the real
 * one.
 */
#include "KQRepeatLoopNode.h"

#include <cmath>

KQRepeatLoopNode* KQRepeatLoopNode::create() {
    return initialised(new KQRepeatLoopNode());
}

void KQRepeatLoopNode::visit(engine::Renderer& renderer) {
    if (!isVisible() || !parent()) {
        return;
    }
    const float height = contentSize().height;
    const float origin = toWorld({0, 0}).y;
    const float worldHeight = toWorld({0, height}).y - origin;
    // A flat or flipped node has no period to repeat by.
    if (height <= 0 || worldHeight <= 0) {
        return;
    }
    const engine::Point position = this->position();
    // Unscaled with height 100, an origin at 250 gives shift 200 and copies at 50 and -50; floor
    // also handles -30, with shift -100 and copies at 70 and -30.
    const float shift = std::floor(origin / worldHeight) * height;
    setPosition({position.x, position.y - shift});
    engine::Node::visit(renderer);
    setPosition({position.x, position.y - shift - height});
    engine::Node::visit(renderer);
    setPosition(position);
}
