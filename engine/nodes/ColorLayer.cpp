/*
 * Creates a layer with its colour, opacity and size set, or returns null when initialised yields
 * none, and draws it through Colored.
 */
#include "ColorLayer.h"

namespace engine {

ColorLayer* ColorLayer::create(Color3B color, std::uint8_t opacity, float width, float height) {
    ColorLayer* layer = initialised(new ColorLayer);
    if (layer) {
        layer->setColor(color);
        layer->setOpacity(opacity);
        layer->setContentSize({width, height});
    }
    return layer;
}

void ColorLayer::draw(Renderer& renderer) {
    drawColorQuad(renderer, *this);
}

}  // namespace engine
