/*
 * Makes Menu nodes for scene entries and applies "enabled" to them; other property names go on to
 * LayerKindLoader.
 */
#include "MenuLoader.h"

#include "engine/scenes/AppliedReading.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/widgets/Menu.h"

namespace engine {

MenuLoader* MenuLoader::loader() {
    return autoreleased(new MenuLoader);
}

Node* MenuLoader::createNode() {
    return Menu::create();
}

bool MenuLoader::applyProperty(Node* node, const std::string& name, const PropertyValue& value) {
    if (name == "enabled") {
        // The cast sits under this name because the layer properties are applied without a Menu
        // reference.
        Menu& menu = loadedNodeAs<Menu>(node, "menu");
        return applied(value.boolean(), [&menu](bool on) { menu.setEnabled(on); });
    }
    return LayerKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
