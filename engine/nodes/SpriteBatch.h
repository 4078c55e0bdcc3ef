#pragma once
// Sprites of one texture drawn as one (BatchNode).
//
//   SpriteBatch* stars = SpriteBatch::create("gfx/stars.png", 16);   // null when missing
//   stars->addChild(Sprite::createWithTexture(stars->texture(), {{0, 0}, {8, 8}}));

#include <string>

#include "engine/nodes/BatchNode.h"

namespace engine {

class SpriteBatch : public BatchNode {
public:
    // The capacity is a hint only. Null (logged by the texture cache) when the file does not
    // load.
    static SpriteBatch* create(const std::string& file, int capacityHint = 29);

    std::string className() const override { return "SpriteBatch"; }

protected:
    SpriteBatch() = default;

    bool textureOf(Node& child, Texture*& texture) const override;
    std::vector<Point> cornersOf(Node& child) const override;
    std::vector<Point> texCoordsOf(Node& child, std::size_t corners) const override;
};

}  // namespace engine
