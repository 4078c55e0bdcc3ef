/*
 * Makes NinePatch nodes and offers each property to the colour properties first, then to the
 * patch's own three, and last to NodeKindLoader.
 */
#include "NinePatchLoader.h"

#include "engine/nodes/NinePatch.h"
#include "engine/scenes/AppliedReading.h"
#include "engine/scenes/ColoredProperties.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"

namespace engine {

namespace {

// Four numbers, none negative, in the order of the file, or nothing: [8, 8, 4, 4] is taken, while
// three items or a single -1 refuse the whole list.
std::optional<Insets> insetsOf(const PropertyValue& value) {
    const std::vector<PropertyValue> items = value.items();
    // A value that is not a list has no items, so this count refuses it too.
    if (items.size() != 4) {
        return std::nullopt;
    }
    std::array<float, 4> sides{};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const std::optional<float> side = items[i].number();
        if (!side || *side < 0) {
            return std::nullopt;
        }
        sides[i] = *side;
    }
    return Insets{sides[0], sides[1], sides[2], sides[3]};
}

}  // namespace

NinePatchLoader* NinePatchLoader::loader() {
    return autoreleased(new NinePatchLoader);
}

Node* NinePatchLoader::createNode() {
    return NinePatch::create();
}

bool NinePatchLoader::applyProperty(Node* node, const std::string& name,
                                    const PropertyValue& value) {
    // An empty answer means the name is no colour property and the search goes on; a held false is
    // an answer and ends it.
    if (const std::optional<bool> colored = applyColoredProperty(node, name, value)) {
        return *colored;
    }
    NinePatch& patch = loadedNodeAs<NinePatch>(node, "ninePatch");
    if (name == "frame") {
        return applied(value.text(), [&patch](const std::string& p) { patch.showPicture(p); });
    }
    if (name == "insets") {
        return applied(insetsOf(value), [&patch](Insets insets) { patch.setInsets(insets); });
    }
    if (name == "preferredSize") {
        return applied(value.size(), [&patch](Size size) { patch.setPreferredSize(size); });
    }
    return NodeKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
