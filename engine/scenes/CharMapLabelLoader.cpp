/*
 * Creates character-map labels and applies their properties. Two local readers turn raw values
 * into a cell size and a single character, giving nothing for a wrong shape, which applied then
 * reports as a wrong type. Colour names are tried first and unknown names go to the node loader.
 */
#include "CharMapLabelLoader.h"

#include "engine/scenes/AppliedReading.h"
#include "engine/scenes/ColoredProperties.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/text/CharMapLabel.h"

namespace engine {

namespace {

// Wants exactly two integers: [16, 24] gives the pair (16, 24), while [16] and [16, 24, 1] give
// nothing. The range is not checked here, so [5000, 16] passes as well typed and is left to the
// label.
std::optional<std::pair<int, int>> itemSizeOf(const PropertyValue& value) {
    const std::vector<PropertyValue> items = value.items();
    if (items.size() != 2 || !items[0].integer() || !items[1].integer()) {
        return std::nullopt;
    }
    return std::pair{*items[0].integer(), *items[1].integer()};
}

// The length is counted in bytes, so a character that takes two bytes in UTF-8, such as "é", is
// refused. The check also keeps front() from being called on an empty text.
std::optional<char> oneByteOf(const PropertyValue& value) {
    const std::optional<std::string> text = value.text();
    if (!text || text->size() != 1) {
        return std::nullopt;
    }
    return text->front();
}

}  // namespace

CharMapLabelLoader* CharMapLabelLoader::loader() {
    return autoreleased(new CharMapLabelLoader);
}

Node* CharMapLabelLoader::createNode() {
    return CharMapLabel::create();
}

bool CharMapLabelLoader::applyProperty(Node* node, const std::string& name,
                                       const PropertyValue& value) {
    // An answer that is present but false means a colour property with a bad value, so it is
    // returned at once.
    if (const std::optional<bool> colored = applyColoredProperty(node, name, value)) {
        return *colored;
    }
    CharMapLabel& label = loadedNodeAs<CharMapLabel>(node, "charMapLabel");
    if (name == "text") {
        return applied(value.text(), [&label](const std::string& t) { label.setString(t); });
    }
    if (name == "charMap") {
        return applied(value.text(), [&label](const std::string& m) { label.setCharMap(m); });
    }
    if (name == "itemSize") {
        return applied(itemSizeOf(value), [&label](std::pair<int, int> size) {
            label.setItemSize(size.first, size.second);
        });
    }
    if (name == "firstChar") {
        return applied(oneByteOf(value), [&label](char c) { label.setFirstChar(c); });
    }
    return NodeKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
