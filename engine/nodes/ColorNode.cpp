/*
 * Sets up a coloured rectangle node, passing on a null from initialised, and leaves its drawing to
 * Colored's shared quad routine.
 */
#include "ColorNode.h"

namespace engine {

ColorNode* ColorNode::create(Color3B color, std::uint8_t opacity, float width, float height) {
    ColorNode* node = initialised(new ColorNode);
    if (node) {
        node->setColor(color);
        node->setOpacity(opacity);
        node->setContentSize({width, height});
    }
    return node;
}

void ColorNode::draw(Renderer& renderer) {
    drawColorQuad(renderer, *this);
}

}  // namespace engine
