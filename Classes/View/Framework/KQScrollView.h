#pragma once
// The scrolling layer under every list: a fixed viewport over a larger container node that a
// finger drags. The container keeps gliding after release with a speed that loses 8 % a frame,
// is rubber-banded past an end and springs back onto the bound in 0.2 s; drawing is clipped to
// the viewport. The view listens to touches without swallowing them, so buttons inside the
// list still get taps; once a finger has travelled more than 10 units it cancels the touch for
// every other handler and takes it. A second finger pinches through setZoomScale (held at 1 by
// the zoom limits).
//
//   KQScrollView* list = KQScrollView::create({300, 400}, rows);
//   list->direction = KQScrollView::kVertical;
//   list->ScrollTo(rowCentre, 0.1f);
//
// Timing runs on the frames: the speed of a drag is measured on the view's frame clock (the sum
// of its frame steps), never on the wall clock. Render thread only.

#include <vector>

#include "engine/Rc.h"
#include "engine/input/Touch.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Layer.h"

class KQScrollView : public engine::Layer {
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;
    static constexpr int kBoth = 2;

    // Null when initialisation fails; autoreleased.
    static KQScrollView* create(engine::Size viewSize, engine::Node* container);
    // 200 by 200, no container.
    static KQScrollView* create();

    bool init() override;
    bool initWithViewSize(engine::Size viewSize, engine::Node* container);
    std::string className() const override { return "KQScrollView"; }

    // The container's children go with the old one; null leaves the view empty.
    void setContainer(engine::Node* container);
    engine::Node* getContainer() const { return m_pContainer.get(); }
    void setViewSize(engine::Size size);
    engine::Size getViewSize() const { return m_kViewSize; }
    // The container's content size, or the view size without a container.
    engine::Size contentSize() const override { return m_kContentSize; }
    void setContentSize(engine::Size size) override { setViewSize(size); }

    engine::Point getContentOffset() const;
    // Clamped into the bounds, at once; the flag changes nothing.
    void setContentOffset(engine::Point offset, bool animated = false);
    engine::Point minContainerOffset() const;
    engine::Point maxContainerOffset() const { return {0, 0}; }
    // Brings the container point to the view's centre (clamped) at constant speed over the
    // duration (seconds, above 0).
    void ScrollTo(engine::Point point, float duration);
    float getZoomScale() const;
    void setZoomScale(float scale);
    // The viewport in world coordinates.
    engine::Rect getViewRect() const;

    void claimTouch(engine::Touch* touch);
    void cancelAndStoleTouch(engine::Touch* touch);

    // The first node added becomes the container; later ones go into it. Either gets anchor
    // (0, 0) with anchored positioning.
    void addChild(engine::Node* child, int z, int tag) override;
    void addChild(engine::Node* child) { addChild(child, child->zOrder(), child->tag()); }
    // Off also ends a drag and forgets the touches.
    void setTouchEnabled(bool enabled) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void update(float dt) override;
    void visit(engine::Renderer& renderer) override;

    // Which axes a drag and ScrollTo move (kHorizontal, kVertical, kBoth); screens set it.
    int m_iDirection = kBoth;
    // Drawing is clipped to the viewport.
    bool m_bClipping = true;

protected:
    KQScrollView() = default;

private:
    bool IsTracked(const engine::Touch* touch) const;
    void Forget(const engine::Touch* touch);
    void DragTo(engine::Touch* touch);
    void Pinch();
    engine::Point ToView(engine::Point world) const { return toLocal(world); }
    float ContainerDistance() const;

    engine::Rc<engine::Node> m_pContainer;
    engine::Size m_kViewSize;
    engine::Size m_kContentSize;
    std::vector<engine::Rc<engine::Touch>> m_vTouches;
    bool m_bDragging = false;
    bool m_bTouchMoved = false;
    bool m_bStealing = false;
    engine::Point m_kTouchPoint;
    engine::Point m_kStartPoint;
    double m_dClock = 0;
    double m_dLastMoveTime = 0;
    engine::Point m_kVelocity;
    float m_fSpringSpeedX = 0;
    float m_fSpringSpeedY = 0;
    bool m_bAnimating = false;
    float m_fRemainingTime = 0;
    float m_fTouchLength = 0;
    float m_fMinZoom = 1.0f;
    float m_fMaxZoom = 1.0f;
};
