/*
 * Stores a stencil's radius and makes its drawing node on the first change; setting the default 10
 * first makes none.
 */
#include "KQDrawStencilComp.h"

void KQDrawStencilComp::SetRadius(float radius) {
    if (radius == m_fRadius) {
        return;
    }
    m_fRadius = radius;
    RebuildDrawNode();
}

void KQDrawStencilComp::RebuildDrawNode() {
    if (!m_pDrawNode) {
        m_pDrawNode = engine::Rc<engine::Node>(engine::Node::create());
    }
}
