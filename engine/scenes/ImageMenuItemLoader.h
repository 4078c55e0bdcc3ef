#pragma once
// The loader of menu items ("ImageMenuItem", kind "imageMenuItem"). Besides the node
// properties: "enabled"; "normal", "selected", "disabled" (each a frame name, else an image
// file; one that cannot be had is logged and leaves the item's picture); "onClick"
// {"name", "target"}, resolved through the target.

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class ImageMenuItemLoader : public NodeKindLoader {
public:
    static ImageMenuItemLoader* loader();

    std::string kind() const override { return "imageMenuItem"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
