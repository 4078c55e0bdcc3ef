#pragma once
// A node that shows what it holds only inside a world rectangle, through the renderer's
// scissor stack.

#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace testing_support {

class ScissorNode : public engine::Node {
public:
    static ScissorNode* create(engine::Rect world) {
        auto* node = new ScissorNode(world);
        node->autorelease();
        return node;
    }
    void visit(engine::Renderer& renderer) override {
        renderer.pushScissor(m_world);
        Node::visit(renderer);
        renderer.popScissor();
    }

private:
    explicit ScissorNode(engine::Rect world) : m_world(world) {}
    engine::Rect m_world;
};

}  // namespace testing_support
