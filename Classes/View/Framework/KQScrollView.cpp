/*
 * Scrolls and zooms one container node inside a fixed window. Touches are tracked in m_vTouches:
 * one drags the container, two pinch it, and the view takes a touch over from other handlers once
 * it has travelled far enough. A drag leaves its speed in m_kVelocity, and update() uses that
 * after release to glide, pull back and spring to the limits, or follows a ScrollTo until its time
 * is up. The container's position is the scroll offset, bounded by minContainerOffset and
 * maxContainerOffset.
 */
#include "KQScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

using engine::Point;
using engine::Size;

constexpr float kStealDistance = 10.0f;
constexpr float kMinMoveInterval = 1.0f / 60.0f;
constexpr float kFriction = 0.08f;
constexpr float kPull = 20.0f;
constexpr float kSpringTime = 0.2f;
constexpr std::size_t kMaxTrackedTouches = 3;

float Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Point Midpoint(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

float Clamp(float value, float lower, float upper) {
    // The lower bound wins when the range is empty or the value is not a number.
    return std::max(lower, std::min(value, upper));
}

// A drag's delta on one axis, scaled down when it deepens an overshoot past an end; span is
// the window's extent on that axis.
float RubberBand(float delta, float position, float lower, float upper, float span) {
    // Only movement further out is damped; movement back toward the range keeps its full size.
    // With a span of 320, an overshoot of 32 and a delta of 10, the result is 10 * 0.9^5, about
    // 5.9.
    float overshoot = 0;
    if (position > upper && delta > 0) {
        overshoot = position - upper;
    } else if (position < lower && delta < 0) {
        overshoot = lower - position;
    } else {
        return delta;
    }
    return delta * std::pow(1 - overshoot / span, 5.0f);
}

// Moves a position past the bound back toward it at the constant speed that covers the
// overshoot in kSpringTime, landing exactly on the bound.
void SpringBack(float& position, float& speed, float bound, float dt) {
    const float towardBound = bound < position ? -1.0f : 1.0f;
    // The speed is fixed on the first frame and kept by the caller between frames: 20 points past
    // the bound gives 100 points a second toward it.
    if (speed == 0) {
        speed = (bound - position) / kSpringTime;
    } else if (speed * towardBound < 0) {
        // A speed left over from the opposite direction is dropped. The position then rests for
        // this frame, and the next one picks a new speed.
        speed = 0;
    }
    const float next = position + dt * speed;
    if ((next - bound) * towardBound > 0) {
        position = bound;
        speed = 0;
    } else {
        position = next;
    }
}

// One axis of a free glide: friction inside the range, the pull past an end (per frame, not
// scaled by the frame time), the speed zeroed when its sign changes, then the spring back.
void Glide(float& position, float& velocity, float& springSpeed, float lower, float upper,
           float dt) {
    // Inside the range each frame takes 8% off the speed, so 100 becomes 92.
    float acceleration = -velocity * kFriction;
    if (position > upper && velocity != 0) {
        acceleration = (upper - position) * kPull;
    } else if (position < lower && velocity != 0) {
        acceleration = (lower - position) * kPull;
    }
    const float next = velocity + acceleration;
    // Ten points past the upper end at speed 300, the pull is -200 and leaves 100. In the next
    // frame the larger overshoot would turn the sign, so the speed becomes 0 and the spring takes
    // over.
    velocity = next * velocity <= 0 ? 0 : next;
    position += velocity * dt;
    if (velocity != 0) {
        return;
    }
    if (position > upper) {
        SpringBack(position, springSpeed, upper, dt);
    } else if (position < lower) {
        SpringBack(position, springSpeed, lower, dt);
    }
}

}  // namespace

KQScrollView* KQScrollView::create(Size viewSize, engine::Node* container) {
    KQScrollView* view = new KQScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        // Drops the reference that new gave, since no autorelease has been arranged yet.
        view->release();
        return nullptr;
    }
    return engine::autoreleased(view);
}

KQScrollView* KQScrollView::create() {
    return initialised(new KQScrollView());
}

bool KQScrollView::init() {
    // Without a container, the first child added becomes it.
    return initWithViewSize({200, 200}, nullptr);
}

bool KQScrollView::initWithViewSize(Size viewSize, engine::Node* container) {
    if (!Layer::init()) {
        return false;
    }
    // Set before the two calls that depend on it: setViewSize reads its content size, and addChild
    // compares against it to decide where the child goes.
    m_pContainer = engine::Rc<engine::Node>(container);
    setViewSize(viewSize);
    setTouchEnabled(true);
    m_vTouches.clear();
    m_bClipping = true;
    m_bStealing = false;
    if (container) {
        container->setPosition({0, 0});
        addChild(container);
    }
    m_fTouchLength = 0;
    // Equal limits keep the zoom at 1 until one of them is changed.
    m_fMinZoom = 1.0f;
    m_fMaxZoom = 1.0f;
    // update() runs the clock that drags are timed by as well as the glide.
    enableUpdate();
    return true;
}

void KQScrollView::setContainer(engine::Node* container) {
    removeAllChildren(true);
    m_pContainer = engine::Rc<engine::Node>(container);
    if (!container) {
        return;
    }
    // The container's own position is not reset here, unlike in initWithViewSize.
    addChild(container);
    setViewSize(m_kViewSize);
}

void KQScrollView::setViewSize(Size size) {
    m_kViewSize = size;
    Layer::setContentSize(size);
    // The layer's size is the window, while m_kContentSize is an unscaled copy of the container's
    // size taken at this moment. The offset limits read the container itself instead.
    m_kContentSize = m_pContainer ? m_pContainer->contentSize() : size;
}

Point KQScrollView::getContentOffset() const {
    return m_pContainer ? m_pContainer->position() : Point{};
}

void KQScrollView::setContentOffset(Point offset, bool) {
    if (!m_pContainer) {
        QorLog(2, "KQScrollView::setContentOffset, no container");
        return;
    }
    const Point lower = minContainerOffset();
    const Point upper = maxContainerOffset();
    m_pContainer->setPosition(
        {Clamp(offset.x, lower.x, upper.x), Clamp(offset.y, lower.y, upper.y)});
}

Point KQScrollView::minContainerOffset() const {
    if (!m_pContainer) {
        return {0, 0};
    }
    const Size content = m_pContainer->contentSize();
    // A window of 200 over content of 500 gives -300 at scale 1 and -800 at scale 2. Content
    // smaller than the window gives a positive value, and where that exceeds the upper limit Clamp
    // lets this one win.
    return {m_kViewSize.width - content.width * m_pContainer->scaleX(),
            m_kViewSize.height - content.height * m_pContainer->scaleY()};
}

void KQScrollView::ScrollTo(Point point, float duration) {
    // The duration is a divisor below.
    QOR_REQUIRE(duration > 0, "KQScrollView::ScrollTo needs a duration above 0");
    if (!m_pContainer) {
        QorLog(2, "KQScrollView::ScrollTo, no container");
        return;
    }
    const Point lower = minContainerOffset();
    const Point upper = maxContainerOffset();
    // Aims to bring the point to the middle of the window: x = 250 in a window of 200 asks for
    // offset -150. From offset 0 over 0.5 seconds that is -300 points a second.
    const Point target = {Clamp(m_kViewSize.width / 2 - point.x, lower.x, upper.x),
                          Clamp(m_kViewSize.height / 2 - point.y, lower.y, upper.y)};
    m_kVelocity = (target - m_pContainer->position()) * (1.0f / duration);
    m_bAnimating = true;
    m_fRemainingTime = duration;
    if (m_iDirection == kHorizontal) {
        m_kVelocity.y = 0;
    } else if (m_iDirection == kVertical) {
        m_kVelocity.x = 0;
    }
}

float KQScrollView::getZoomScale() const {
    return m_pContainer ? m_pContainer->scaleX() : 1.0f;
}

void KQScrollView::setZoomScale(float scale) {
    if (!m_pContainer || m_pContainer->scaleX() == scale) {
        return;
    }
    // The point to hold still is the pinch's midpoint, or the window's middle when no touch length
    // is set.
    const Point centre = m_fTouchLength != 0
                             ? toWorld(m_kTouchPoint)
                             : toWorld({m_kViewSize.width / 2, m_kViewSize.height / 2});
    // The content under that point is noted before scaling, and the container is then shifted by
    // however far it moved. In a view at the world origin with offset 0, going from 1 to 2 about x
    // = 100 moves that content to 200, so the offset becomes -100. The clamp in setContentOffset
    // can still shift it near an edge.
    const Point inContainer = m_pContainer->toLocal(centre);
    m_pContainer->setScale(Clamp(scale, m_fMinZoom, m_fMaxZoom));
    const Point moved = m_pContainer->toWorld(inContainer);
    setContentOffset(m_pContainer->position() + (centre - moved));
}

engine::Rect KQScrollView::getViewRect() const {
    // The rectangle is in world space, so the scales of the view and all its ancestors are
    // multiplied in. Touch tests and clipping both rely on it.
    float scaleX = 1;
    float scaleY = 1;
    for (const engine::Node* node = this; node != nullptr; node = node->parent()) {
        scaleX *= node->scaleX();
        scaleY *= node->scaleY();
    }
    return {toWorld({0, 0}), {m_kViewSize.width * scaleX, m_kViewSize.height * scaleY}};
}

void KQScrollView::claimTouch(engine::Touch* touch) {
    engine::TouchEntry* entry = engine::TouchDispatcher::shared().entryFor(this);
    if (!entry) {
        QorLog(2, "KQScrollView::claimTouch, the view is not registered for touches");
        return;
    }
    entry->claim(touch);
}

void KQScrollView::cancelAndStoleTouch(engine::Touch* touch) {
    // Keeps the view's own touch alive through the cancel, which it ignores.
    const engine::Rc<engine::Touch> kept(touch);
    // Without the flag, onTouchCancelled would forget the touch and end the drag that is taking it
    // over. It is cleared straight after, so that genuine cancels still count.
    m_bStealing = true;
    engine::TouchDispatcher::shared().cancel({touch});
    m_bStealing = false;
    claimTouch(touch);
}

void KQScrollView::addChild(engine::Node* child, int z, int tag) {
    // A corner anchor makes a child's position its lower left corner, which the offset limits
    // assume of the container.
    child->setAnchor({0, 0});
    child->setAnchoredPositioning(true);
    if (!m_pContainer) {
        m_pContainer = engine::Rc<engine::Node>(child);
    }
    if (child == m_pContainer.get()) {
        Layer::addChild(child, z, tag);
    } else {
        // Later children go into the container, so they scroll and zoom with it.
        m_pContainer->addChild(child, z, tag);
    }
}

void KQScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (!enabled) {
        // Tracked touches are dropped so that none stays counted if its end never arrives, and
        // update() is free to glide again.
        m_bDragging = false;
        m_bTouchMoved = false;
        m_vTouches.clear();
    }
}

bool KQScrollView::onTouchBegan(engine::Touch* touch) {
    // Once a drag has moved, further fingers are refused, so it cannot turn into a pinch halfway.
    if (!isVisible() || m_vTouches.size() >= kMaxTrackedTouches || m_bTouchMoved || !m_pContainer) {
        return false;
    }
    if (!getViewRect().contains(touch->location())) {
        return false;
    }
    if (!IsTracked(touch)) {
        m_vTouches.emplace_back(touch);
    }
    if (m_vTouches.size() == 1) {
        m_kTouchPoint = ToView(touch->location());
        m_kStartPoint = m_kTouchPoint;
        m_bTouchMoved = false;
        m_bDragging = true;
        // A new first touch halts a glide.
        m_kVelocity = {0, 0};
        m_fTouchLength = 0;
        m_dLastMoveTime = m_dClock;
    } else if (m_vTouches.size() == 2) {
        m_kTouchPoint = ToView(Midpoint(m_vTouches[0]->location(), m_vTouches[1]->location()));
        m_fTouchLength = ContainerDistance();
        m_bDragging = false;
    }
    return true;
}

void KQScrollView::onTouchMoved(engine::Touch* touch) {
    if (!isVisible() || !IsTracked(touch)) {
        return;
    }
    // When one finger of a pinch lifts, the other does not start dragging, because m_bDragging is
    // set only by a first touch. Three tracked touches do nothing.
    if (m_vTouches.size() == 1 && m_bDragging) {
        DragTo(touch);
    } else if (m_vTouches.size() == 2 && !m_bDragging) {
        Pinch();
    }
}

void KQScrollView::DragTo(engine::Touch* touch) {
    // The clock advances once per update(), so two moves in the same frame would be 0 apart. The
    // floor of 1/60 second keeps the division finite: 5 points then count as 300 a second.
    const float dt = std::max(static_cast<float>(m_dClock - m_dLastMoveTime), kMinMoveInterval);
    m_dLastMoveTime = m_dClock;
    m_bTouchMoved = true;
    const Point newPoint = ToView(touch->location());
    // Up to 10 points from the start, other handlers keep the touch, so a slightly shaky tap on a
    // button still works.
    if (Distance(m_kStartPoint, newPoint) > kStealDistance) {
        cancelAndStoleTouch(touch);
    }
    Point delta = newPoint - m_kTouchPoint;
    // Updated before the test below, so that a finger which leaves the window and returns does not
    // make the content jump by the distance covered outside.
    m_kTouchPoint = newPoint;
    if (!getViewRect().contains(toWorld(newPoint))) {
        return;
    }
    if (m_iDirection == kHorizontal) {
        delta.y = 0;
    } else if (m_iDirection == kVertical) {
        delta.x = 0;
    }
    // Taken before the rubber band, so the release speed follows the finger and not the damped
    // movement.
    m_kVelocity = delta * (1.0f / dt);
    const Point position = m_pContainer->position();
    const Point lower = minContainerOffset();
    const Point upper = maxContainerOffset();
    const Size window = engine::Director::shared().windowSize();
    delta.x = RubberBand(delta.x, position.x, lower.x, upper.x, window.width);
    delta.y = RubberBand(delta.y, position.y, lower.y, upper.y, window.height);
    m_pContainer->setPosition(position + delta);
}

void KQScrollView::Pinch() {
    // The distance is measured in the container's space, so multiplying by the current scale gives
    // the distance seen. Fingers that began 100 apart at scale 1 and are now 200 apart at scale
    // 1.5 measure 133.3, and 1.5 * 133.3 / 100 gives 2.
    setZoomScale(getZoomScale() * ContainerDistance() / m_fTouchLength);
}

float KQScrollView::ContainerDistance() const {
    return Distance(m_pContainer->toLocal(m_vTouches[0]->location()),
                    m_pContainer->toLocal(m_vTouches[1]->location()));
}

void KQScrollView::onTouchEnded(engine::Touch* touch) {
    if (!isVisible() || !IsTracked(touch)) {
        return;
    }
    if (m_vTouches.size() == 1 && m_bTouchMoved) {
        // Old spring speeds are cleared so that the next spring is timed from the new overshoot.
        // m_kVelocity stays, and carries the glide.
        m_fSpringSpeedX = 0;
        m_fSpringSpeedY = 0;
    }
    Forget(touch);
}

void KQScrollView::onTouchCancelled(engine::Touch* touch) {
    if (m_bStealing) {
        return;
    }
    Forget(touch);
}

bool KQScrollView::IsTracked(const engine::Touch* touch) const {
    return std::any_of(
        m_vTouches.begin(), m_vTouches.end(),
        [touch](const engine::Rc<engine::Touch>& held) { return held.get() == touch; });
}

void KQScrollView::Forget(const engine::Touch* touch) {
    std::erase_if(m_vTouches,
                  [touch](const engine::Rc<engine::Touch>& held) { return held.get() == touch; });
    // The flags outlast single fingers and reset only with the last one, which lets update() glide
    // and new touches in.
    if (m_vTouches.empty()) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void KQScrollView::update(float dt) {
    // Advanced before any early return, because drags are timed by it.
    m_dClock += dt;
    if (!m_pContainer) {
        return;
    }
    Point position = m_pContainer->position();
    if (m_bAnimating) {
        // The last step is cut to the time left, so the container does not run past its target:
        // with 0.01 left and a frame of 0.016, it moves for 0.01.
        m_pContainer->setPosition(position + m_kVelocity * std::min(dt, m_fRemainingTime));
        m_fRemainingTime -= dt;
        if (m_fRemainingTime <= 0) {
            m_bAnimating = false;
            m_kVelocity = {0, 0};
        }
        return;
    }
    // While a finger drags, DragTo alone places the container.
    if (m_bDragging) {
        return;
    }
    const Point lower = minContainerOffset();
    const Point upper = maxContainerOffset();
    // The axes glide separately, so one can spring back while the other is still moving.
    Glide(position.x, m_kVelocity.x, m_fSpringSpeedX, lower.x, upper.x, dt);
    Glide(position.y, m_kVelocity.y, m_fSpringSpeedY, lower.y, upper.y, dt);
    m_pContainer->setPosition(position);
}

void KQScrollView::visit(engine::Renderer& renderer) {
    if (!isVisible()) {
        return;
    }
    if (!m_bClipping) {
        Layer::visit(renderer);
        return;
    }
    // Each push needs its pop, so the early returns stand before this line.
    renderer.pushScissor(getViewRect());
    Layer::visit(renderer);
    renderer.popScissor();
}
