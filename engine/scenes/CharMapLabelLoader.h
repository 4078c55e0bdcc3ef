#pragma once
// The loader of character-map labels ("CharMapLabel", kind "charMapLabel"). Besides the node
// properties: "text", "color", "opacity", "charMap" (the image), "itemSize" [w, h] (integers;
// sides outside 1..4096 are logged and leave the size) and "firstChar" (a one-byte text).

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class CharMapLabelLoader : public NodeKindLoader {
public:
    static CharMapLabelLoader* loader();

    std::string kind() const override { return "charMapLabel"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
