#include "KQWaterNode.h"

#include <optional>

#include "engine/scenes/ColoredProperties.h"

KQWaterNode* KQWaterNode::create() {
    return initialised(new KQWaterNode());
}

KQWaterNodeLoader* KQWaterNodeLoader::loader() {
    return engine::autoreleased(new KQWaterNodeLoader());
}

engine::Node* KQWaterNodeLoader::createNode() {
    return KQWaterNode::create();
}

bool KQWaterNodeLoader::applyProperty(engine::Node* node, const std::string& name,
                                      const engine::PropertyValue& value) {
    if (name == "blend") {
        return true;
    }
    if (const std::optional<bool> applied = engine::applyColoredProperty(node, name, value)) {
        return *applied;
    }
    return NodeKindLoader::applyProperty(node, name, value);
}
