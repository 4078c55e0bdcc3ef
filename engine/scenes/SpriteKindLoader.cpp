/*
 * Makes sprites for scene entries and sets their picture, flips, blend and colour from property
 * values. applyProperty offers a property first to the shared colour handling, then to the
 * sprite's own names, and last to NodeKindLoader. Flip and blend lists are read in full before the
 * sprite is touched, so a malformed one changes nothing.
 */
#include "SpriteKindLoader.h"

#include "engine/nodes/Sprite.h"
#include "engine/scenes/ColoredProperties.h"
#include "engine/scenes/LoadedNode.h"
#include "engine/scenes/PropertyValue.h"
#include "engine/textures/FrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// Needs exactly two booleans: [true, false] gives {true, false}, and [true] alone gives nothing.
std::optional<std::pair<bool, bool>> flagsOf(const PropertyValue& value) {
    const std::vector<PropertyValue> items = value.items();
    if (items.size() != 2 || !items[0].boolean() || !items[1].boolean()) {
        return std::nullopt;
    }
    return std::pair{*items[0].boolean(), *items[1].boolean()};
}

// Negative factors are refused before the casts, because -1 as unsigned would become a huge value.
// So [1, 0] gives BlendFunc{1, 0}, and [1, -1] gives nothing.
std::optional<BlendFunc> blendOf(const PropertyValue& value) {
    const std::vector<PropertyValue> items = value.items();
    if (items.size() != 2 || !items[0].integer() || !items[1].integer() ||
        *items[0].integer() < 0 || *items[1].integer() < 0) {
        return std::nullopt;
    }
    return BlendFunc{static_cast<unsigned>(*items[0].integer()),
                     static_cast<unsigned>(*items[1].integer())};
}

}  // namespace

SpriteKindLoader* SpriteKindLoader::loader() {
    return autoreleased(new SpriteKindLoader);
}

bool SpriteKindLoader::showPicture(Sprite& sprite, const std::string& frameOrImage) {
    // The frame cache is asked first, so a frame hides an image file of the same name.
    if (SpriteFrame* frame = FrameCache::shared().frame(frameOrImage)) {
        sprite.setFrame(frame);
        return true;
    }
    Texture* texture = TextureCache::shared().load(frameOrImage);
    if (!texture) {
        return false;
    }
    sprite.setTexture(texture);
    // The region covers the whole image, whatever part the sprite showed before: a 64 by 32
    // texture gives a region from (0, 0) of 64 by 32.
    sprite.setRegion({{0, 0}, texture->contentSize()}, false, texture->contentSize());
    return true;
}

Node* SpriteKindLoader::createNode() {
    return Sprite::create();
}

bool SpriteKindLoader::applyProperty(Node* node, const std::string& name,
                                     const PropertyValue& value) {
    // A filled optional is final even when it holds false, so a refused colour value does not fall
    // through to the names below.
    if (const std::optional<bool> applied = applyColoredProperty(node, name, value)) {
        return *applied;
    }
    Sprite& sprite = loadedNodeAs<Sprite>(node, "sprite");
    if (name == "frame") {
        const std::optional<std::string> picture = value.text();
        if (picture) {
            showPicture(sprite, *picture);
        }
        // Only a value without text is refused. The result of showPicture is not passed on, so a
        // missing picture does not fail the property.
        return picture.has_value();
    }
    if (name == "flip") {
        const auto flags = flagsOf(value);
        if (flags) {
            sprite.setFlipX(flags->first);
            sprite.setFlipY(flags->second);
        }
        return flags.has_value();
    }
    if (name == "blend") {
        const std::optional<BlendFunc> blend = blendOf(value);
        if (blend) {
            sprite.setBlend(*blend);
        }
        return blend.has_value();
    }
    return NodeKindLoader::applyProperty(node, name, value);
}

}  // namespace engine
