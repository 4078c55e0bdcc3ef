#pragma once
// The loader of nine-patches ("NinePatch", kind "ninePatch"). Besides the node properties:
// "frame" (a frame name, else an image file), "color", "opacity", "insets" [left, top, right,
// bottom] and "preferredSize" [w, h]. Insets that do not fit the picture are logged by the
// patch and leave it without insets.

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class NinePatchLoader : public NodeKindLoader {
public:
    static NinePatchLoader* loader();

    std::string kind() const override { return "ninePatch"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
