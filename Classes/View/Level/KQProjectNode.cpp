#include "KQProjectNode.h"

KQProjectNode* KQProjectNode::create() {
    return initialised(new KQProjectNode());
}

engine::Mat4 KQProjectNode::transformToParent() const {
    return m_kProjector.OnTransform(engine::Node::transformToParent());
}
