/*
 * Applies colour and opacity for the loaders that share them, with a three-way answer that lets a
 * caller tell a foreign name from a bad value.
 */
#include "ColoredProperties.h"

#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/PropertyValue.h"

namespace engine {

std::optional<bool> applyColoredProperty(Node* node, const std::string& name,
                                         const PropertyValue& value) {
    if (name == "color") {
        // The value is read before the node is asked for its coloured side, so a bad value changes
        // nothing.
        const std::optional<Color3B> color = value.color();
        if (color) {
            Colored::of(*node, "the \"color\" property").setColor(*color);
        }
        return color.has_value();
    }
    if (name == "opacity") {
        const std::optional<std::uint8_t> opacity = value.opacity();
        if (opacity) {
            Colored::of(*node, "the \"opacity\" property").setOpacity(*opacity);
        }
        return opacity.has_value();
    }
    return std::nullopt;
}

}  // namespace engine
