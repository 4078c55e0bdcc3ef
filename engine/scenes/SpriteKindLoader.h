#pragma once
// The loader of sprites ("Sprite", kind "sprite") and the base of game sprites' loaders.
// Besides the node properties: "frame" (a frame name, else an image file), "color",
// "opacity", "flip" [x, y] (booleans) and "blend" [source, destination] (GL blend factors).
// createNode must give a Sprite.

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class Sprite;

class SpriteKindLoader : public NodeKindLoader {
public:
    static SpriteKindLoader* loader();
    // The frame of that name, else the whole image of that file; false (logged by the caches)
    // when there is neither. The sprite keeps its picture then.
    static bool showPicture(Sprite& sprite, const std::string& frameOrImage);

    std::string kind() const override { return "sprite"; }
    Node* createNode() override;
    bool applyProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine
