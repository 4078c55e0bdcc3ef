#pragma once
// The scroll bar beside a dialog's vertical list: a track node and a nine-patch thumb whose
// height is the view's share of the content, moved along the track as the list scrolls. A
// list no taller than its view has no bar: the track is hidden. Render thread only.
//
//   m_kBar = KQListScrollBar(m_pScrollBarBase, m_pScrollBar);
//   m_kBar.Layout(viewHeight, contentHeight);   // after each fill, at the top
//   m_kBar.Follow(scrollView->getContentOffset().y);   // every frame

namespace engine {
class NinePatch;
class Node;
}  // namespace engine

class KQListScrollBar {
public:
    KQListScrollBar() = default;
    KQListScrollBar(engine::Node* track, engine::NinePatch* thumb)
        : m_pTrack(track), m_pThumb(thumb) {}

    void Layout(float viewHeight, float contentHeight);
    // The thumb at the offset's place, the offset clamped to the content's range.
    void Follow(float offsetY);
    bool IsActive() const { return m_bActive; }

private:
    engine::Node* m_pTrack = nullptr;
    engine::NinePatch* m_pThumb = nullptr;
    bool m_bActive = false;
    float m_fViewHeight = 0;
    float m_fContentHeight = 0;
};
