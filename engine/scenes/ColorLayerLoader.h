#pragma once
// The loader of colour layers ("ColorLayer", kind "colorLayer"): white and opaque unless the
// entry says otherwise; besides the layer properties, "color" [r, g, b] and "opacity".

#include "engine/scenes/LayerKindLoader.h"

namespace engine {

class ColorLayerLoader : public LayerKindLoader {
public:
    static ColorLayerLoader* loader();

    std::string kind() const override { return "colorLayer"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
