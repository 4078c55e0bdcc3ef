#pragma once
// The loader of clipping nodes ("ClipNode", kind "clipNode") and the base of the game's:
// besides the node properties, "alphaThreshold" (a number) and "inverted" (a flag). The
// reader makes the child whose member name is "stencil" the stencil. createNode must give a
// ClipNode.

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class ClipNodeLoader : public NodeKindLoader {
public:
    static ClipNodeLoader* loader();

    std::string kind() const override { return "clipNode"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
