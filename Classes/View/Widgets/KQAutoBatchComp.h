#pragma once
// Consulted by its owner before a child is added; every child is added in the ordinary way,
// so the owner needs no batch of its own. Render thread only.

namespace engine {
class Node;
}

class KQAutoBatchComp {
public:
    explicit KQAutoBatchComp(engine::Node* owner) : m_pOwner(owner) {}

    // True for every child: the owner adds it with its z order and tag.
    bool OnAddChild(engine::Node* child, int z, int tag);

    engine::Node* GetOwner() const { return m_pOwner; }
    engine::Node* GetBatchNode() const { return m_pBatchNode; }

private:
    engine::Node* m_pOwner;                // not retained
    engine::Node* m_pBatchNode = nullptr;  // none: children are never batched
};
