#pragma once
// The water surface of the level's background: a node with a colour and an opacity, which
// its scene-file entry sets; the entry's blend function is not used.

#include <string>

#include "engine/nodes/ColorNode.h"
#include "engine/scenes/NodeKindLoader.h"

class KQWaterNode : public engine::ColorNode {
public:
    static KQWaterNode* create();
    std::string className() const override { return "KQWaterNode"; }

protected:
    KQWaterNode() = default;
};

class KQWaterNodeLoader : public engine::NodeKindLoader {
public:
    static KQWaterNodeLoader* loader();

    engine::Node* createNode() override;
    // "color" and "opacity" go to the node itself; "blend" is skipped.
    bool applyProperty(engine::Node* node, const std::string& name,
                       const engine::PropertyValue& value) override;
};
