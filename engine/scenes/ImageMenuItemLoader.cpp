/*
 * Creates image menu items and applies their properties. The three picture properties share one
 * table that pairs each name with its setters, so a single loop serves them; the remaining names
 * are compared one by one and then passed to the node loader.
 */
#include "ImageMenuItemLoader.h"

#include "engine/scenes/AppliedReading.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/widgets/ImageMenuItem.h"

namespace engine {

namespace {

using SetPicture = bool (ImageMenuItem::*)(const std::string&);

struct PictureSlot {
    const char* property;
    SetPicture setFrame;
    SetPicture setImage;
};

// Each row must pair the frame and image setters of the same state. A further picture property
// needs just another row.
const PictureSlot kSlots[] = {
    {"normal", &ImageMenuItem::setNormalFrame, &ImageMenuItem::setNormalImage},
    {"selected", &ImageMenuItem::setSelectedFrame, &ImageMenuItem::setSelectedImage},
    {"disabled", &ImageMenuItem::setDisabledFrame, &ImageMenuItem::setDisabledImage},
};

}  // namespace

ImageMenuItemLoader* ImageMenuItemLoader::loader() {
    return autoreleased(new ImageMenuItemLoader);
}

Node* ImageMenuItemLoader::createNode() {
    return ImageMenuItem::create();
}

bool ImageMenuItemLoader::applyProperty(Node* node, const std::string& name,
                                        const PropertyValue& value) {
    ImageMenuItem& item = loadedNodeAs<ImageMenuItem>(node, "imageMenuItem");
    for (const PictureSlot& slot : kSlots) {
        if (name == slot.property) {
            return applied(value.text(), [&item, &slot](const std::string& picture) {
                // The frame setter's answer decides whether the text is tried as an image file.
                // The image setter's answer is not used, so a picture that fails both ways still
                // counts as applied.
                if (!(item.*slot.setFrame)(picture)) {
                    (item.*slot.setImage)(picture);
                }
            });
        }
    }
    if (name == "enabled") {
        return applied(value.boolean(), [&item](bool on) { item.setEnabled(on); });
    }
    if (name == "onClick") {
        return applied(value.menuHandler(), [&item](const MenuHandler& handler) {
            // An empty handler is a valid reading: the item keeps the callback it had and the
            // property counts as applied.
            if (handler) {
                item.setCallback(handler);
            }
        });
    }
    return NodeKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
