#pragma once
// Children that share one texture drawn as one: a single "batch" draw record holding every
// visible child's quad, in child order, in world units. A child with another texture (or of
// a class the batch cannot draw) is misuse: fatal. The children's own children are not drawn.
// SpriteBatch takes sprites, ParticleBatch particle systems.

#include <vector>

#include "engine/Rc.h"
#include "engine/nodes/Node.h"
#include "engine/textures/Texture.h"

namespace engine {

class BatchNode : public Node {
public:
    Texture* texture() const { return m_texture.get(); }
    // Retained. Children added before keep theirs: set it before adding.
    void setTexture(Texture* texture) { m_texture = Rc<Texture>(texture); }

    void addChild(Node* child, int z = 0, int tag = kNoTag) override;
    void visit(Renderer& renderer) override;

protected:
    BatchNode() = default;

    // The child's texture; false when the batch cannot draw that class of node.
    virtual bool textureOf(Node& child, Texture*& texture) const = 0;
    // The child's quads, four corners each, in the child's coordinates.
    virtual std::vector<Point> cornersOf(Node& child) const = 0;
    // Their texture coordinates; by default the whole texture over each quad.
    virtual std::vector<Point> texCoordsOf(Node& child, std::size_t corners) const;

private:
    Rc<Texture> m_texture;
};

}  // namespace engine
