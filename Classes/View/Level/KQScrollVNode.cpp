/*
 * Limits a scroll view to vertical movement and aligns the content's top with the view's top on
 * the first visit.
 */
#include "KQScrollVNode.h"

KQScrollVNode* KQScrollVNode::create() {
    return initialised(new KQScrollVNode());
}

bool KQScrollVNode::init() {
    if (!KQScrollView::init()) {
        return false;
    }
    m_iDirection = kVertical;
    return true;
}

void KQScrollVNode::visit(engine::Renderer& renderer) {
    if (!m_bScrolledToTop) {
        m_bScrolledToTop = true;
        if (engine::Node* container = getContainer()) {
            const float height = container->contentSize().height * container->scaleY();
            // A view 400 high with scaled content of 1000 gets offset -600.
            setContentOffset({0, getViewSize().height - height}, false);
        }
    }
    KQScrollView::visit(renderer);
}
