/*
 * Checks children as they are added, then draws the visible ones as a single record. The subclass
 * supplies each child's texture and corners; visit gathers them under the child's transform and
 * appends them to the batch, which is submitted once after the loop.
 */
#include "BatchNode.h"

#include "engine/EngineFail.h"
#include "engine/render/Renderer.h"

namespace engine {

void BatchNode::addChild(Node* child, int z, int tag) {
    Texture* texture = nullptr;
    // textureOf fills in texture for the comparison below, and runs only when child is not null.
    if (!child || !textureOf(*child, texture)) {
        fail(className() + " takes no node of class " + (child ? child->className() : "null"));
    }
    // A child without a texture is accepted only while the batch has none either.
    if (texture != m_texture.get()) {
        fail(className() + " " + std::to_string(objectId()) + " refuses node " +
             std::to_string(child->objectId()) + " with a foreign texture");
    }
    Node::addChild(child, z, tag);
}

std::vector<Point> BatchNode::texCoordsOf(Node& /*child*/, std::size_t corners) const {
    // Corners come in groups of four, in this order; the index wraps, so corner 5 gets (0, 1)
    // again.
    static constexpr Point kWhole[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    std::vector<Point> coords;
    for (std::size_t corner = 0; corner < corners; ++corner) {
        coords.push_back(kWhole[corner % 4]);
    }
    return coords;
}

void BatchNode::visit(Renderer& renderer) {
    if (!isVisible()) {
        return;
    }
    renderer.push();
    renderer.multiply(transformToParent());
    DrawRecord batch = renderer.shapeRecord(*this, "batch", {});
    for (Node* child : children()) {
        if (!child->isVisible()) {
            continue;
        }
        // Pushed and popped per child, so one child's transform does not carry over to the next.
        renderer.push();
        renderer.multiply(child->transformToParent());
        const DrawRecord quads = renderer.shapeRecord(*child, "", cornersOf(*child));
        batch.vertices.insert(batch.vertices.end(), quads.vertices.begin(), quads.vertices.end());
        // Sized by the quads just appended, to keep texture coordinates in step with vertices.
        const std::vector<Point> coords = texCoordsOf(*child, quads.vertices.size());
        batch.texCoords.insert(batch.texCoords.end(), coords.begin(), coords.end());
        renderer.pop();
    }
    batch.texture = m_texture ? m_texture->name() : 0;
    renderer.draw(std::move(batch));
    renderer.pop();
}

}  // namespace engine
