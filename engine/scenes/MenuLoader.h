#pragma once
// The loader of menus ("Menu", kind "menu"): a layer of menu items; besides the layer
// properties, "enabled".

#include "engine/scenes/LayerKindLoader.h"

namespace engine {

class MenuLoader : public LayerKindLoader {
public:
    static MenuLoader* loader();

    std::string kind() const override { return "menu"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
