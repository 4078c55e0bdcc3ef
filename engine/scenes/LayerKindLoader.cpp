/*
 * Creates layers, sizes them to their parent and applies the touch flag, passing other names to
 * the node loader. Loaders of more special layers build on it.
 */
#include "LayerKindLoader.h"

#include "engine/EngineFail.h"
#include "engine/nodes/Layer.h"
#include "engine/scenes/PropertyValue.h"

namespace engine {

namespace {

// The node must not be null, because the failure message reads its id.
Layer& layerOf(Node* node) {
    auto* layer = dynamic_cast<Layer*>(node);
    if (!layer) {
        fail("a layer loader made node " + std::to_string(node->objectId()) +
             ", which is not a layer");
    }
    return *layer;
}

}  // namespace

LayerKindLoader* LayerKindLoader::loader() {
    return autoreleased(new LayerKindLoader);
}

Node* LayerKindLoader::createNode() {
    return Layer::create();
}

// Runs before the properties, so a size in the entry replaces this one.
void LayerKindLoader::prepareNode(Node* node, Size parentSize) {
    layerOf(node).setContentSize(parentSize);
}

bool LayerKindLoader::applyProperty(Node* node, const std::string& name,
                                    const PropertyValue& value) {
    if (name == "touchEnabled") {
        const std::optional<bool> enabled = value.boolean();
        if (enabled) {
            layerOf(node).setTouchEnabled(*enabled);
        }
        return enabled.has_value();
    }
    return NodeKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
