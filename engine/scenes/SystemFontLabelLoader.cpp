/*
 * Makes system font labels for scene entries and sets their text, font, size, dimensions and
 * alignment. applyProperty tries the shared colour handling, then the label's own names, then
 * NodeKindLoader. Each of the label's own branches turns the value into an optional and hands it
 * to applied() together with the setter to use.
 */
#include "SystemFontLabelLoader.h"

#include <map>

#include "engine/scenes/AppliedReading.h"
#include "engine/scenes/ColoredProperties.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/text/SystemFontLabel.h"

namespace engine {

namespace {

using HAlign = SystemFontLabel::HAlign;
using VAlign = SystemFontLabel::VAlign;

// The value named by the text, or nothing.
template <class T>
std::optional<T> named(const PropertyValue& value, const std::map<std::string, T>& names) {
    const std::optional<std::string> text = value.text();
    // The match is exact, so "Left" does not find "left". Checking first also keeps at() from
    // throwing on an unknown name.
    if (!text || !names.contains(*text)) {
        return std::nullopt;
    }
    return names.at(*text);
}

}  // namespace

SystemFontLabelLoader* SystemFontLabelLoader::loader() {
    return autoreleased(new SystemFontLabelLoader);
}

Node* SystemFontLabelLoader::createNode() {
    // Text and font name start empty and the size at the default, until properties replace them.
    return SystemFontLabel::create("", "", kDefaultFontSize);
}

bool SystemFontLabelLoader::applyProperty(Node* node, const std::string& name,
                                          const PropertyValue& value) {
    // An empty optional lets the name go on to the branches below; a filled one ends here, also
    // when it holds false.
    if (const std::optional<bool> colored = applyColoredProperty(node, name, value)) {
        return *colored;
    }
    SystemFontLabel& label = loadedNodeAs<SystemFontLabel>(node, "systemFontLabel");
    if (name == "text") {
        return applied(value.text(), [&label](const std::string& t) { label.setString(t); });
    }
    if (name == "font") {
        return applied(value.text(), [&label](const std::string& f) { label.setFont(f); });
    }
    if (name == "fontSize") {
        const std::optional<float> size = value.number();
        // A size that is not above zero becomes an empty optional, the same as a value that is no
        // number: 24 stays 24, while 0 and -3 become nothing.
        return applied(size && *size > 0 ? size : std::nullopt,
                       [&label](float s) { label.setFontSize(s); });
    }
    if (name == "dimensions") {
        return applied(value.size(), [&label](Size d) { label.setDimensions(d); });
    }
    if (name == "hAlign") {
        // The map is built on the first use and shared by later calls.
        static const std::map<std::string, HAlign> names = {
            {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
        return applied(named(value, names), [&label](HAlign a) { label.setHAlign(a); });
    }
    // Vertical names have their own map, so "left" is refused here although hAlign takes it.
    if (name == "vAlign") {
        static const std::map<std::string, VAlign> names = {
            {"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}};
        return applied(named(value, names), [&label](VAlign a) { label.setVAlign(a); });
    }
    return NodeKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
