/*
 * Brackets the drawing of a stencil and then of the children with clip calls on the renderer. The
 * stencil is held apart from the children, so entering, exiting and cleanup are passed on to it by
 * hand.
 */
#include "ClipNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClipNode* ClipNode::create(Node* stencil) {
    ClipNode* node = initialised(new ClipNode());
    if (node && stencil) {
        node->setStencil(stencil);
    }
    return node;
}

void ClipNode::setStencil(Node* stencil) {
    if (m_stencil && isRunning()) {
        // The old stencil must exit before the assignment below, which may release it.
        m_stencil->onExit();
    }
    m_stencil = Rc<Node>(stencil);
    if (m_stencil && isRunning()) {
        m_stencil->onEnter();
    }
}

void ClipNode::onEnter() {
    Node::onEnter();
    if (m_stencil) {
        m_stencil->onEnter();
    }
}

void ClipNode::onExit() {
    // The reverse of onEnter: the stencil leaves before the node itself does.
    if (m_stencil) {
        m_stencil->onExit();
    }
    Node::onExit();
}

void ClipNode::cleanup() {
    if (m_stencil) {
        m_stencil->cleanup();
    }
    Node::cleanup();
}

void ClipNode::visit(Renderer& renderer) {
    if (!isVisible()) {
        return;
    }
    renderer.pushClip(static_cast<int>(objectId()), m_alphaThreshold);
    renderer.push();
    renderer.multiply(transformToParent());
    DrawRecord record = renderer.shapeRecord(*this, "clip", {});
    record.text = "alpha " + std::to_string(m_alphaThreshold) + (m_inverted ? " inverted" : "");
    renderer.draw(std::move(record));
    if (m_stencil) {
        m_stencil->visit(renderer);
    }
    renderer.pop();
    // Marks the switch from stencil to content, so it must come after the stencil's visit and
    // before the children's.
    renderer.clipStencilDrawn(m_inverted);
    Node::visit(renderer);
    renderer.popClip();
}

}  // namespace engine
