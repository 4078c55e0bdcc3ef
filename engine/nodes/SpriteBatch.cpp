/*
 * Answers the questions a batch has about a child sprite: its texture, corners and texture
 * coordinates. textureOf() tells whether a child is a sprite at all; the other two cast without
 * checking, so they may only be given children it accepted.
 */
#include "SpriteBatch.h"

#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace engine {

SpriteBatch* SpriteBatch::create(const std::string& file, int) {
    Texture* texture = TextureCache::shared().load(file);
    if (!texture) {
        return nullptr;
    }
    SpriteBatch* batch = initialised(new SpriteBatch());
    if (batch) {
        batch->setTexture(texture);
    }
    return batch;
}

bool SpriteBatch::textureOf(Node& child, Texture*& texture) const {
    auto* sprite = dynamic_cast<Sprite*>(&child);
    if (!sprite) {
        return false;
    }
    // Can be null while the result is still true: a sprite without a picture counts as a sprite.
    texture = sprite->texture();
    return true;
}

std::vector<Point> SpriteBatch::texCoordsOf(Node& child, std::size_t /*corners*/) const {
    const SpriteQuad quad = static_cast<Sprite&>(child).quad();
    return {quad.texCoords.begin(), quad.texCoords.end()};
}

std::vector<Point> SpriteBatch::cornersOf(Node& child) const {
    const SpriteQuad quad = static_cast<Sprite&>(child).quad();
    return {quad.vertices.begin(), quad.vertices.end()};
}

}  // namespace engine
