#pragma once
// Draws its children only where its stencil node draws (or, inverted, where it does not);
// with an alpha threshold below 1 only where the stencil's alpha exceeds the threshold.
// Recorded, not rendered: the stencil and every child draw with the clip's id stamped on
// their records, after one "clip" record of the node (its text "alpha <threshold>" and
// " inverted" when so).
//
//   ClipNode* window = ClipNode::create(Sprite::create("ui/round.png"));
//   window->setAlphaThreshold(0.05f);
//   window->addChild(avatar);
//
// addChild is virtual so that a subclass can take a child as its stencil. In scene files the
// child whose member name is "stencil" becomes the stencil.

#include "engine/Rc.h"
#include "engine/nodes/Node.h"

namespace engine {

class ClipNode : public Node {
public:
    // A stencil is optional; without one nothing of the children shows (none when inverted).
    static ClipNode* create(Node* stencil = nullptr);

    std::string className() const override { return "ClipNode"; }

    Node* stencil() const { return m_stencil.get(); }
    // Retained; the stencil enters and leaves the stage with the clip node. Null removes it.
    void setStencil(Node* stencil);
    float alphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer) override;

protected:
    ClipNode() = default;

private:
    Rc<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

}  // namespace engine
