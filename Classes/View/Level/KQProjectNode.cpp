/*
 * Applies the projector's matrix on top of the ordinary node transform, rebuilding it only when
 * marked dirty.
 */
#include "KQProjectNode.h"

KQProjectNode* KQProjectNode::create() {
    return initialised(new KQProjectNode());
}

engine::Mat4 KQProjectNode::transformToParent() const {
    if (m_kProjector.m_bDirty) {
        m_kProjector.UpdateMatrix();
    }
    return m_kProjector.GetMatrix() * engine::Node::transformToParent();
}
