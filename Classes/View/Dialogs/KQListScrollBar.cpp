/*
 * Sizes a thumb to the view's share of the content and slides it along its track; Layout stores
 * the heights and the active flag that Follow relies on.
 */
#include "Classes/View/Dialogs/KQListScrollBar.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/NinePatch.h"

void KQListScrollBar::Layout(float viewHeight, float contentHeight) {
    m_fViewHeight = viewHeight;
    m_fContentHeight = contentHeight;
    m_bActive = std::fabs(viewHeight - contentHeight) >= 1e-8f;
    m_pTrack->setVisible(m_bActive);
    if (!m_bActive) {
        return;
    }
    const float track = m_pTrack->contentSize().height;
    const float thumbScale = m_pThumb->scaleY();
    m_pThumb->setPreferredSize(
        {m_pThumb->preferredSize().width, track * (viewHeight / contentHeight) / thumbScale});
    m_pThumb->setPosition(
        {m_pThumb->position().x, track - thumbScale * m_pThumb->preferredSize().height});
}

void KQListScrollBar::Follow(float offsetY) {
    if (!m_bActive) {
        return;
    }
    // Not zero, because equal heights returned above. With view 400, content 1000 and track 300
    // the thumb is 120 high and travels 180: offset -600 puts it at 180, offset 0 at 0.
    const float low = m_fViewHeight - m_fContentHeight;
    const float y = std::clamp(offsetY, low, 0.0f);
    const float track = m_pTrack->contentSize().height;
    const float travel = track - m_pThumb->scaleY() * m_pThumb->preferredSize().height;
    m_pThumb->setPosition({m_pThumb->position().x, travel * std::fabs(y) / std::fabs(low)});
}
