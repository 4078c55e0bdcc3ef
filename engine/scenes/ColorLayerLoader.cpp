/*
 * Creates colour layers, trying the shared colour properties before the layer's own.
 */
#include "ColorLayerLoader.h"

#include "engine/nodes/ColorLayer.h"
#include "engine/scenes/ColoredProperties.h"

namespace engine {

ColorLayerLoader* ColorLayerLoader::loader() {
    return autoreleased(new ColorLayerLoader);
}

Node* ColorLayerLoader::createNode() {
    // The size given here does not last: the inherited prepareNode sets the parent's size before
    // the properties are applied.
    return ColorLayer::create({}, 255, 0, 0);
}

bool ColorLayerLoader::applyProperty(Node* node, const std::string& name,
                                     const PropertyValue& value) {
    if (const std::optional<bool> applied = applyColoredProperty(node, name, value)) {
        return *applied;
    }
    return LayerKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
