/*
 * Keeps a scroll view filled with just as many rows as the player has scrolled to. Attach must
 * come before Grow, which does nothing without a scroll view; SelectTab resets a stamp that Grow
 * compares with the list's version to decide on a rebuild.
 */
#include "Classes/View/Dialogs/KQEventRankRows.h"

#include <algorithm>

#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"

namespace {

constexpr int32_t kWorldTab = 0;

}  // namespace

void KQEventRankRows::Attach(engine::Node* area) {
    m_pContainer = area;
    m_pScrollView = KQReplaceWithScrollView(area);
}

void KQEventRankRows::SelectTab(int32_t tab) {
    // Folding other values into 1 keeps m_iTab a valid index into the two stamps.
    m_iTab = tab == kWorldTab ? 0 : 1;
    m_aStamps[m_iTab] = 0;
}

void KQEventRankRows::Grow(int32_t version, std::size_t size, bool complete,
                           const std::function<void()>& nextPage,
                           const std::function<void(KQCCBAnimNode* row, std::size_t index)>& fill) {
    if (!m_pScrollView) {
        return;
    }
    const float oldHeight = m_pContainer->contentSize().height;
    const float offsetY = m_pScrollView->getContentOffset().y;
    // Index of the lowest visible row: with height 5250 and offset -4750, 500 / 105 gives 4. With
    // no rows made yet, the look-ahead raises it to 5, so six rows are made.
    std::size_t depth = static_cast<std::size_t>(std::max(0.0f, (offsetY + oldHeight) / kRowPitch));
    if (version != m_aStamps[m_iTab]) {
        m_pContainer->removeAllChildren();
        m_vRows.clear();
        m_aStamps[m_iTab] = version;
    }
    const std::size_t made = m_vRows.size();
    if (depth >= made) {
        depth = std::max(depth, made + kLookAhead);
    }
    depth = std::min(depth, kMaxRows);
    // Asked before the empty check below, so that an empty list can still request its first page.
    if (m_iTab == kWorldTab && size < depth + 1 && !complete && nextPage) {
        nextPage();
    }
    if (size == 0) {
        return;
    }
    // The return above keeps size - 1 from wrapping round at zero.
    const std::size_t last = std::min({depth, made + kRowsPerStep - 1, kMaxRows - 1, size - 1});
    if (last < made) {
        return;
    }
    const engine::Size view = m_pScrollView->getViewSize();
    const float height = std::max(view.height, static_cast<float>(size) * kRowPitch);
    m_pContainer->setContentSize({view.width, height});
    // Content is measured from the bottom, so added height must be taken off the offset to hold
    // the view still: growing from 2100 to 3150 moves -1600 to -2650, still 500 below the top.
    // Rows already made are placed again for the same reason.
    m_pScrollView->setContentOffset({0, offsetY - (height - oldHeight)}, false);
    for (std::size_t index = 0; index <= last; ++index) {
        const engine::Point place{view.width / 2,
                                  height - kRowPitch * static_cast<float>(index + 1)};
        if (index < made) {
            m_vRows[index]->setPosition(place);
            continue;
        }
        KQCCBAnimNode* row = KQCCBAnimNode::CreateWithCache(m_strRowFile, false);
        fill(row, index);
        row->setPosition(place);
        m_pContainer->addChild(row);
        m_vRows.push_back(row);
    }
}
