#pragma once
// The "color" [r, g, b] and "opacity" properties every coloured kind shares.

#include <optional>
#include <string>

namespace engine {

class Node;
class PropertyValue;

// Nothing when the name is neither; else whether the value had the right type (applied).
std::optional<bool> applyColoredProperty(Node* node, const std::string& name,
                                         const PropertyValue& value);

}  // namespace engine
