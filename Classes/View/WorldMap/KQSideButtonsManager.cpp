/*
 * Places each button by its edges and turns the result into a position for the node's own anchor,
 * so buttons of different sizes and anchors line up. Fixed buttons move the shared cursor for
 * good; dynamic ones are stacked from a copy of it on every update, so add the fixed ones first.
 */
#include "Classes/View/WorldMap/KQSideButtonsManager.h"

#include "engine/app/Director.h"
#include "engine/nodes/Node.h"

namespace {

constexpr float kEdgeCentre = 60.0f;
constexpr float kTopMargin = 6.0f;
constexpr float kGap = 12.0f;

}  // namespace

KQSideButtonsManager::KQSideButtonsManager(engine::Node* parent, engine::Node* reference,
                                           bool leftSide)
    : m_bLeftSide(leftSide), m_pReference(reference) {
    const engine::Director& director = engine::Director::shared();
    if (parent) {
        const engine::Point origin = director.visibleOrigin();
        const engine::Size size = director.visibleSize();
        m_fRightEdge = parent->toLocal({origin.x + size.width, origin.y + size.height}).x;
    } else {
        m_fRightEdge = director.windowSize().width;
    }
}

void KQSideButtonsManager::setButtonPosition(engine::Node* node, float& y) const {
    const engine::Size size = node->contentSize();
    const engine::Point anchor = node->anchor();
    // Half of a button 100 wide is 50, so the margin is 10: with anchor 0.5 its x is 60 on the
    // left, and 580 with a right edge of 640. From width 120 up the margin is not positive and is
    // left out.
    const float margin = kEdgeCentre - size.width * 0.5f;
    float x = size.width * anchor.x;
    if (m_bLeftSide) {
        if (margin > 0) {
            x += margin;
        }
    } else {
        x += m_fRightEdge - size.width;
        if (margin > 0) {
            x -= margin;
        }
    }
    // From y 875, a button 100 high with anchor 0.5 gets y 819, its top at 869, and y drops to
    // 763.
    node->setPosition({x, y - kTopMargin - (1 - anchor.y) * size.height});
    y -= size.height + kGap;
}

void KQSideButtonsManager::addFixedButton(engine::Node* node) {
    if (!node || !node->isVisible()) {
        return;
    }
    m_vFixedButtons.push_back(node);
    setButtonPosition(node, m_fCursorY);
}

void KQSideButtonsManager::addDynamicButton(engine::Node* node) {
    if (node) {
        m_vDynamicButtons.push_back(node);
    }
}

void KQSideButtonsManager::UpdateDynamicButtons() {
    // A local copy leaves m_fCursorY alone, so repeated updates do not creep down; hidden buttons
    // leave no hole.
    float y = m_fCursorY;
    if (!m_bLeftSide && m_pReference && m_pReference->isVisible()) {
        y = kTopBelowReference;
    }
    for (engine::Node* node : m_vDynamicButtons) {
        if (node->isVisible()) {
            setButtonPosition(node, y);
        }
    }
}
