#pragma once
// The loader of plain nodes ("Node", kind "node") and the base of every kind's loader. Its
// properties: "position" [x, y], "positionPercent" [x, y] (percent of the parent's size),
// "size" [w, h], "sizePercent" [w, h], "anchor" [x, y], "scale" (s or [x, y]), "rotation"
// (degrees), "skew" [x, y], "visible", "tag", "z", "anchored".

#include "engine/scenes/Loader.h"

namespace engine {

class NodeKindLoader : public Loader {
public:
    static NodeKindLoader* loader();

    std::string kind() const override { return "node"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
