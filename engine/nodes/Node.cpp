/*
 * Keeps the tree, its transforms, its life on the stage and its drawing. A child is owned through
 * the retain in addChild, which detachChild or the parent's destructor gives back. Life callbacks
 * run down the tree over snapshots, so they may add or remove nodes on the way. Actions and
 * schedules live in the shared scheduler under the node's address: onEnter resumes them, onExit
 * pauses them, and cleanup or the destructor drops them. Child order is kept sorted by z, which
 * insertChild and visit both rely on.
 */
#include "Node.h"

#include <algorithm>

#include "engine/EngineFail.h"
#include "engine/Notifier.h"
#include "engine/actions/ActionRunner.h"
#include "engine/nodes/Colored.h"
#include "engine/render/Renderer.h"
#include "engine/scenes/TimelineManager.h"

namespace engine {

namespace {

// The timelines of the scene file whose root the node is, or null.
TimelineManager* ownTimelines(const Node& node) {
    // The user object may be of another type, or the timelines of a different root; neither
    // counts.
    auto* timelines = dynamic_cast<TimelineManager*>(node.userObject());
    return timelines && timelines->root() == &node ? timelines : nullptr;
}

}  // namespace

Node* Node::create() {
    return initialised(new Node);
}

Node::~Node() {
    // Others may hold the timelines longer than their root lives.
    if (TimelineManager* timelines = ownTimelines(*this)) {
        timelines->rootGone();
    }
    for (Node* child : m_children) {
        // A child that others still hold outlives this node, so its parent pointer is cleared
        // before the release.
        child->m_parent = nullptr;
        child->release();
    }
    // After a reset the scheduler or the notifier may be gone already; then so are the entries.
    if (Scheduler* scheduler = Scheduler::sharedIfAny()) {
        scheduler->unscheduleAll(this);
        scheduler->actions().removeAll(this);
    }
    if (Notifier* notifier = Notifier::sharedIfAny()) {
        notifier->removeAll(this);
    }
}

bool Node::init() {
    return true;
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        fail("addChild without a child");
    }
    if (child->m_parent) {
        fail("addChild of node " + std::to_string(child->objectId()) +
             " that already has a parent");
    }
    if (child == this) {
        fail("addChild of a node to itself");
    }
    child->retain();
    child->m_parent = this;
    // z must be set before insertChild, which places the child by it.
    child->m_z = z;
    child->m_tag = tag;
    insertChild(child);
    // Done before the child enters, so its callbacks already see the displayed colour and opacity
    // it has under this parent.
    if (auto* colored = dynamic_cast<Colored*>(child)) {
        colored->updateDisplayedFromParent();
    }
    // Under a parent that is not running, the child waits and enters together with it.
    if (m_running) {
        child->onEnter();
        child->onEnterFinished();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) {
        fail("removeChild of a node that is not a child");
    }
    detachChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    for (const Rc<Node>& child : childrenSnapshot()) {
        // Exit callbacks of an earlier child may have removed this one already, or moved it
        // elsewhere. Children they add are not in the snapshot and stay.
        if (child->m_parent == this) {
            detachChild(child.get(), cleanup);
        }
    }
}

Node* Node::childByTag(int tag) const {
    for (Node* child : m_children) {
        // Children without a tag carry kNoTag, so asking for that finds the first untagged one.
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::setZOrder(int z) {
    m_z = z;
    if (m_parent) {
        // Taken out and put back even when z is unchanged, which moves the node behind its equals:
        // with A and B at 0 and C at 1, setting A to 0 gives B, A, C. The parent's retain is
        // untouched.
        std::erase(m_parent->m_children, this);
        m_parent->insertChild(this);
    }
}

void Node::setUserObject(Object* object) {
    TimelineManager* timelines = ownTimelines(*this);
    // The old timelines must hear of it before the assignment below, which may drop the last
    // reference to them. Setting the same object again leaves them attached.
    if (timelines && timelines != object) {
        timelines->rootGone();
    }
    m_userObject = Rc<Object>(object);
}

void Node::setScale(float x, float y) {
    m_scaleX = x;
    m_scaleY = y;
}

void Node::setSkew(float xDegrees, float yDegrees) {
    m_skewX = xDegrees;
    m_skewY = yDegrees;
}

Point Node::anchorInPoints() const {
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

Mat4 Node::transformToParent() const {
    // Points go through the product from right to left: anchor to the origin, scale, skew, rotate,
    // then move into place. For a 100 by 50 node at (200, 100) with a centre anchor and scale 2,
    // the corner (0, 0) becomes (-50, -25), then (-100, -50), then (100, 50). Without anchored
    // positioning the last move is to (250, 125), giving (150, 75). Parts that would change
    // nothing are skipped.
    const Point anchor = anchorInPoints();
    const Point origin = m_anchored ? m_position : m_position + anchor;
    Mat4 result = Mat4::translation(origin.x, origin.y);
    if (m_rotation != 0) {
        result = result * Mat4::rotationClockwise(m_rotation);
    }
    if (m_skewX != 0 || m_skewY != 0) {
        result = result * Mat4::skewing(m_skewX, m_skewY);
    }
    if (m_scaleX != 1 || m_scaleY != 1) {
        result = result * Mat4::scaling(m_scaleX, m_scaleY);
    }
    if (anchor.x != 0 || anchor.y != 0) {
        result = result * Mat4::translation(-anchor.x, -anchor.y);
    }
    return result;
}

Mat4 Node::transformFromParent() const {
    return transformToParent().inverted();
}

Mat4 Node::transformToWorld() const {
    Mat4 result = transformToParent();
    for (const Node* node = m_parent; node; node = node->m_parent) {
        // Each ancestor is multiplied on the left, as its transform applies after those below it.
        // Nothing is cached, so the cost grows with depth.
        result = node->transformToParent() * result;
    }
    return result;
}

Point Node::toWorld(Point local) const {
    return transformToWorld().transformPoint(local);
}

Point Node::toLocal(Point world) const {
    return transformToWorld().inverted().transformPoint(world);
}

Rect Node::boundingBox() const {
    const Mat4 toParent = transformToParent();
    // All four corners are needed, since rotation or skew can make any of them an extreme: a 100
    // by 50 node turned by 90 degrees has a box of 50 by 100.
    const Point corners[] = {toParent.transformPoint({0, 0}),
                             toParent.transformPoint({m_contentSize.width, 0}),
                             toParent.transformPoint({0, m_contentSize.height}),
                             toParent.transformPoint({m_contentSize.width, m_contentSize.height})};
    Point low = corners[0];
    Point high = corners[0];
    for (Point corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their callbacks is entered by
    // addChild. The snapshot, already taken, does not enter it a second time.
    m_running = true;
    Scheduler& scheduler = Scheduler::shared();
    scheduler.resumeTarget(this);
    scheduler.actions().resume(this);
    for (const Rc<Node>& child : childrenSnapshot()) {
        child->onEnter();
    }
}

void Node::onEnterFinished() {
    for (const Rc<Node>& child : childrenSnapshot()) {
        child->onEnterFinished();
    }
}

void Node::onExitStarting() {
    for (const Rc<Node>& child : childrenSnapshot()) {
        child->onExitStarting();
    }
}

void Node::onExit() {
    Scheduler& scheduler = Scheduler::shared();
    scheduler.pauseTarget(this);
    scheduler.actions().pause(this);
    // Cleared before the children exit, so actions and schedules started on this node from their
    // callbacks begin paused.
    m_running = false;
    for (const Rc<Node>& child : childrenSnapshot()) {
        child->onExit();
    }
}

void Node::cleanup() {
    if (TimelineManager* timelines = ownTimelines(*this)) {
        timelines->rootCleanedUp();
    }
    stopAllActions();
    Scheduler::shared().unscheduleAll(this);
    for (const Rc<Node>& child : childrenSnapshot()) {
        child->cleanup();
    }
}

Action* Node::runAction(Action* action) {
    // The last argument starts the action paused when the node is off stage; onEnter resumes it.
    // Updates and named schedules follow the same rule.
    Scheduler::shared().actions().add(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    Scheduler::shared().actions().removeAll(this);
}

void Node::stopAction(Action* action) {
    Scheduler::shared().actions().remove(action);
}

void Node::stopActionsByTag(int tag) {
    Scheduler::shared().actions().removeByTag(this, tag);
}

Action* Node::actionByTag(int tag) const {
    return Scheduler::shared().actions().byTag(this, tag);
}

std::size_t Node::runningActionCount() const {
    return Scheduler::shared().actions().count(this);
}

void Node::enableUpdate(int priority) {
    Scheduler::shared().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !m_running);
}

void Node::disableUpdate() {
    Scheduler::shared().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::string& name, Scheduler::Callback callback, float interval,
                    unsigned times, float delay) {
    Scheduler::shared().schedule(this, name, std::move(callback), interval, times, delay,
                                 !m_running);
}

void Node::scheduleOnce(const std::string& name, Scheduler::Callback callback, float delay) {
    schedule(name, std::move(callback), 0, 1, delay);
}

void Node::unschedule(const std::string& name) {
    Scheduler::shared().unschedule(this, name);
}

bool Node::isScheduled(const std::string& name) const {
    return Scheduler::shared().isScheduled(this, name);
}

void Node::visit(Renderer& renderer) {
    if (!m_visible) {
        return;
    }
    renderer.push();
    renderer.multiply(transformToParent());
    // The list is sorted by z, so one index serves both loops: with children at -2, -1, 0 and 3,
    // the first two are drawn, then the node, then the others.
    std::size_t next = 0;
    for (; next < m_children.size() && m_children[next]->m_z < 0; ++next) {
        m_children[next]->visit(renderer);
    }
    draw(renderer);
    for (; next < m_children.size(); ++next) {
        m_children[next]->visit(renderer);
    }
    renderer.pop();
}

void Node::draw(Renderer&) {}

void Node::insertChild(Node* child) {
    // After every sibling of the same z: ties go by arrival.
    const int z = child->m_z;
    auto position =
        std::upper_bound(m_children.begin(), m_children.end(), z,
                         [](int value, const Node* other) { return value < other->m_z; });
    m_children.insert(position, child);
}

void Node::detachChild(Node* child, bool cleanup) {
    // A removal from the child's own exit callbacks is part of this one.
    if (child->m_detaching) {
        return;
    }
    // Kept alive through its exit callbacks, whatever they remove.
    Rc<Node> kept(child);
    child->m_detaching = true;
    // Exit and cleanup run while the child is still in the list with its parent set, so its
    // callbacks can reach the tree around it.
    if (m_running) {
        child->onExitStarting();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->m_detaching = false;
    std::erase(m_children, child);
    child->m_parent = nullptr;
    // With the parent cleared, the displayed values no longer include anything inherited from it.
    if (auto* colored = dynamic_cast<Colored*>(child)) {
        colored->updateDisplayedFromParent();
    }
    // Gives back the retain from addChild. The child lives on until kept goes out of scope, and
    // beyond that only if someone else holds it.
    child->release();
}

std::vector<Rc<Node>> Node::childrenSnapshot() const {
    // Each entry is retained, so a node removed during a loop over the snapshot stays valid until
    // the loop is done.
    return {m_children.begin(), m_children.end()};
}

}  // namespace engine
