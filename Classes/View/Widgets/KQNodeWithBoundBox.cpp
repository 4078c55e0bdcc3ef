/*
 * Grows a node's box over its children and uses that box to decide whether to draw, while new
 * children pass through a batching component first.
 */
#include "KQNodeWithBoundBox.h"

#include <algorithm>

#include "Classes/View/Framework/KQViewHelpers.h"

KQNodeWithBoundBox* KQNodeWithBoundBox::create() {
    return initialised(new KQNodeWithBoundBox());
}

engine::Rect KQNodeWithBoundBox::boundingBox() const {
    engine::Rect local{{0, 0}, contentSize()};
    for (const engine::Node* child : children()) {
        local = KQUnionRect(local, child->boundingBox());
    }
    const engine::Mat4 toParent = transformToParent();
    // All four corners are needed because a rotation can make each of them an extreme: a 10 x 10
    // box turned 45 degrees about its origin corner spans about -7.07 to 7.07 in x.
    const engine::Point corners[] = {
        toParent.transformPoint({local.minX(), local.minY()}),
        toParent.transformPoint({local.maxX(), local.minY()}),
        toParent.transformPoint({local.minX(), local.maxY()}),
        toParent.transformPoint({local.maxX(), local.maxY()}),
    };
    // Starts at a real corner, so the parent's (0, 0) is not drawn into the union.
    engine::Rect box{corners[0], {0, 0}};
    for (const engine::Point corner : corners) {
        box = KQUnionRect(box, {corner, {0, 0}});
    }
    return box;
}

void KQNodeWithBoundBox::addChild(engine::Node* child, int z, int tag) {
    // On false the child is not attached here.
    if (m_kAutoBatch.OnAddChild(child, z, tag)) {
        engine::Node::addChild(child, z, tag);
    }
}

void KQNodeWithBoundBox::visit(engine::Renderer& renderer) {
    if (!isVisible() || (s_bClipping && !IsNodeVisible(this))) {
        return;
    }
    engine::Node::visit(renderer);
}
