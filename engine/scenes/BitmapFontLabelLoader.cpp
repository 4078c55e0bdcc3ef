/*
 * Creates bitmap-font labels and applies their properties by trying the shared colour names, then
 * the label's own, then the node's. Each step answers whether the value had the right type.
 */
#include "BitmapFontLabelLoader.h"

#include "engine/scenes/AppliedReading.h"
#include "engine/scenes/ColoredProperties.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/text/BitmapFontLabel.h"

namespace engine {

BitmapFontLabelLoader* BitmapFontLabelLoader::loader() {
    return autoreleased(new BitmapFontLabelLoader);
}

Node* BitmapFontLabelLoader::createNode() {
    return BitmapFontLabel::create();
}

bool BitmapFontLabelLoader::applyProperty(Node* node, const std::string& name,
                                          const PropertyValue& value) {
    // The condition tests whether the name was a colour property at all, not whether it succeeded;
    // a wrong colour value must return false here and not fall through.
    if (const std::optional<bool> colored = applyColoredProperty(node, name, value)) {
        return *colored;
    }
    BitmapFontLabel& label = loadedNodeAs<BitmapFontLabel>(node, "bitmapFontLabel");
    if (name == "text") {
        return applied(value.text(), [&label](const std::string& t) { label.setString(t); });
    }
    if (name == "fontFile") {
        // True means the value was text, not that the font could be loaded.
        return applied(value.text(), [&label](const std::string& f) { label.setFontFile(f); });
    }
    return NodeKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
