#pragma once
// Keeps a radius and the drawing node of a stencil for its owner; the drawing node is made
// once, when the radius first changes. Render thread only.

#include "engine/Rc.h"
#include "engine/nodes/Node.h"

class KQDrawStencilComp {
public:
    static constexpr float kDefaultRadius = 10.0f;

    explicit KQDrawStencilComp(engine::Node* owner) : m_pOwner(owner) {}

    // Nothing to prepare; true.
    bool Init() { return true; }
    // A new radius is stored and the drawing node rebuilt; the same radius changes nothing.
    void SetRadius(float radius);
    // Makes the (empty) drawing node when there is none; an existing one is kept.
    void RebuildDrawNode();

    engine::Node* GetOwner() const { return m_pOwner; }
    float GetRadius() const { return m_fRadius; }
    engine::Node* GetDrawNode() const { return m_pDrawNode.get(); }

private:
    engine::Node* m_pOwner;  // not retained
    engine::Rc<engine::Node> m_pDrawNode;
    float m_fRadius = kDefaultRadius;
};
