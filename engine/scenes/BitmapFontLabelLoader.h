#pragma once
// The loader of bitmap-font labels ("BitmapFontLabel", kind "bitmapFontLabel"). Besides the
// node properties: "text", "color", "opacity" and "fontFile" (a font file that is refused is
// logged where it is read and leaves the label without a font, drawing nothing).

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class BitmapFontLabelLoader : public NodeKindLoader {
public:
    static BitmapFontLabelLoader* loader();

    std::string kind() const override { return "bitmapFontLabel"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
