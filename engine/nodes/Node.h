#pragma once
// The scene graph's node.
//
// Tree: a parent retains its children; children() is sorted by z, ties by arrival (setZOrder
// counts as a new arrival). Adding a node that already has a parent is misuse (fatal).
// Geometry: position, scale, rotation (degrees, clockwise), skew (degrees), anchor (0..1 of
// the content size) and content size, in the parent's units. With anchored positioning (the
// default of nodes) the anchor sits at the position; without (layers, scenes) the origin
// does. Rotation, skew and scale pivot on the anchor.
// Transforms are 4x4 column-major; transformToParent() is virtual so a subclass can project
// its subtree.
// Life: a node is running while it is on the running scene. Leaving the stage pauses its
// actions and schedules, entering resumes them; removal without cleanup keeps them, cleanup()
// drops them, recursively (a scene file's root abandons its running timeline). The scheduler,
// the action runner and the notifier never retain nodes; a node's destructor removes its
// entries.

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Rc.h"
#include "engine/Scheduler.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"

namespace engine {

class Action;
class Renderer;

class Node : public Object {
public:
    static constexpr int kNoTag = -1;

    static Node* create();
    ~Node() override;

    // Called by create(); false makes create() give null.
    virtual bool init();
    bool isNode() const override { return true; }
    // The class name shown in draw records.
    virtual std::string className() const { return "Node"; }

    // Tree. removeFromParent of a node without a parent does nothing.
    virtual void addChild(Node* child, int z = 0, int tag = kNoTag);
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    const std::vector<Node*>& children() const { return m_children; }
    // The first child (in children() order) with the tag, or null.
    Node* childByTag(int tag) const;
    Node* parent() const { return m_parent; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    virtual int zOrder() const { return m_z; }
    virtual void setZOrder(int z);
    // Retained; null clears.
    Object* userObject() const { return m_userObject.get(); }
    void setUserObject(Object* object);

    // Geometry. The getters and setters that actions use are virtual, so that a wrapper
    // node can forward them to the node it wraps.
    virtual Point position() const { return m_position; }
    virtual void setPosition(Point position) { m_position = position; }
    virtual float scaleX() const { return m_scaleX; }
    virtual float scaleY() const { return m_scaleY; }
    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float x, float y);
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }
    virtual float skewX() const { return m_skewX; }
    virtual float skewY() const { return m_skewY; }
    virtual void setSkew(float xDegrees, float yDegrees);
    virtual Point anchor() const { return m_anchor; }
    virtual void setAnchor(Point anchor) { m_anchor = anchor; }
    virtual Point anchorInPoints() const;
    virtual Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size size) { m_contentSize = size; }
    virtual bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isAnchoredPositioning() const { return m_anchored; }
    void setAnchoredPositioning(bool anchored) { m_anchored = anchored; }

    // Transforms.
    virtual Mat4 transformToParent() const;
    Mat4 transformFromParent() const;
    Mat4 transformToWorld() const;
    Point toWorld(Point local) const;
    Point toLocal(Point world) const;
    // The box of (0, 0, w, h) through transformToParent, in the parent's units; a container
    // may widen it to cover its children.
    virtual Rect boundingBox() const;

    // Life.
    virtual void onEnter();
    virtual void onEnterFinished();
    virtual void onExitStarting();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Drops the actions and schedules of the node and its descendants.
    virtual void cleanup();

    // Actions, through the shared scheduler's runner. runAction returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    // Stops every action of the node with the tag.
    void stopActionsByTag(int tag);
    // The first running action with the tag, or null.
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // Schedules, through the shared scheduler: update(dt) every tick by priority, and named
    // callbacks with an interval (seconds), a count of runs and a delay.
    void enableUpdate(int priority = 0);
    void disableUpdate();
    virtual void update(float dt);
    void schedule(const std::string& name, Scheduler::Callback callback, float interval = 0,
                  unsigned times = Scheduler::kForever, float delay = 0);
    void scheduleOnce(const std::string& name, Scheduler::Callback callback, float delay);
    void unschedule(const std::string& name);
    bool isScheduled(const std::string& name) const;

    // Drawing: visit draws the children with z < 0, then the node, then the rest; an
    // invisible node skips all of it.
    virtual void visit(Renderer& renderer);
    virtual void draw(Renderer& renderer);

protected:
    Node() = default;

    // create() for subclasses: init, then autorelease; null (and destroyed) when init fails.
    template <class T>
    static T* initialised(T* node) {
        if (!node->init()) {
            node->release();
            return nullptr;
        }
        return autoreleased(node);
    }

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    std::vector<Rc<Node>> childrenSnapshot() const;

    std::vector<Node*> m_children;  // each retained
    Node* m_parent = nullptr;
    int m_tag = kNoTag;
    int m_z = 0;
    Rc<Object> m_userObject;

    Point m_position;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0;
    float m_skewY = 0;
    Point m_anchor;
    Size m_contentSize;
    bool m_visible = true;
    bool m_anchored = true;

    bool m_running = false;
    bool m_detaching = false;
};

}  // namespace engine
