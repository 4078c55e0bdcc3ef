#include "ColorLayerLoader.h"

#include "engine/nodes/ColorLayer.h"
#include "engine/scenes/PropertyValue.h"

namespace engine {

ColorLayerLoader* ColorLayerLoader::loader() {
    return autoreleased(new ColorLayerLoader);
}

Node* ColorLayerLoader::createNode() {
    return ColorLayer::create({}, 255, 0, 0);
}

bool ColorLayerLoader::applyProperty(Node* node, const std::string& name,
                                     const PropertyValue& value) {
    if (name == "color") {
        const std::optional<Color3B> color = value.color();
        if (color) {
            Colored::of(*node, "the \"color\" property").setColor(*color);
        }
        return color.has_value();
    }
    if (name == "opacity") {
        const std::optional<std::uint8_t> opacity = value.opacity();
        if (opacity) {
            Colored::of(*node, "the \"opacity\" property").setOpacity(*opacity);
        }
        return opacity.has_value();
    }
    return LayerKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
