#pragma once
// The loader of layers ("Layer", kind "layer"): a layer fills its parent unless its entry
// gives a size; besides the node properties, "touchEnabled". createNode must give a Layer.

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class LayerKindLoader : public NodeKindLoader {
public:
    static LayerKindLoader* loader();

    std::string kind() const override { return "layer"; }
    Node* createNode() override;
    void prepareNode(Node* node, Size parentSize) override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
