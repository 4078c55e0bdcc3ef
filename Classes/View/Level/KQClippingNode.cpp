/*
 * Builds the two scene-file nodes and diverts a stencil child into the clip node's stencil slot
 * instead of its child list.
 */
#include "KQClippingNode.h"

KQStencilNode* KQStencilNode::create() {
    return initialised(new KQStencilNode());
}

bool KQStencilNode::setCustomProperty(const std::string& name, const engine::Value& value) {
    if (name != "m_fAlphaThreshold" || value.type() != engine::Value::Type::Float) {
        return false;
    }
    m_fAlphaThreshold = value.asFloat();
    return true;
}

KQClippingNode* KQClippingNode::create() {
    return initialised(new KQClippingNode());
}

void KQClippingNode::addChild(engine::Node* child, int z, int tag) {
    if (auto* stencil = dynamic_cast<KQStencilNode*>(child)) {
        setStencil(stencil);
        // Copied once, so the stencil's threshold property must be set before the stencil is
        // added.
        setAlphaThreshold(stencil->GetAlphaThreshold());
        return;
    }
    engine::ClipNode::addChild(child, z, tag);
}
