/*
 * Creates clipping nodes and applies their two own properties, leaving other names to the node
 * loader. The node is cast and changed once a value has been read, so a value of the wrong type
 * returns false and leaves the node as it was.
 */
#include "ClipNodeLoader.h"

#include "engine/nodes/ClipNode.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"

namespace engine {

ClipNodeLoader* ClipNodeLoader::loader() {
    return autoreleased(new ClipNodeLoader);
}

Node* ClipNodeLoader::createNode() {
    return ClipNode::create();
}

bool ClipNodeLoader::applyProperty(Node* node, const std::string& name,
                                   const PropertyValue& value) {
    if (name == "alphaThreshold") {
        // The number is passed on as read, with no range check at this point.
        const std::optional<float> threshold = value.number();
        if (threshold) {
            loadedNodeAs<ClipNode>(node, "clip node").setAlphaThreshold(*threshold);
        }
        return threshold.has_value();
    }
    if (name == "inverted") {
        const std::optional<bool> inverted = value.boolean();
        if (inverted) {
            loadedNodeAs<ClipNode>(node, "clip node").setInverted(*inverted);
        }
        return inverted.has_value();
    }
    return NodeKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
