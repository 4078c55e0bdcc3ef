#pragma once
// The loader of system-font labels ("SystemFontLabel", kind "systemFontLabel"): an empty text
// in the default font at size 12 unless the entry says otherwise. Besides the node
// properties: "text", "color", "opacity", "font", "fontSize" (above 0), "dimensions" [w, h],
// "hAlign" ("left", "center", "right") and "vAlign" ("top", "center", "bottom").

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class SystemFontLabelLoader : public NodeKindLoader {
public:
    static constexpr float kDefaultFontSize = 12;

    static SystemFontLabelLoader* loader();

    std::string kind() const override { return "systemFontLabel"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
