#pragma once
// An action changes its target over time. The runner (or an enclosing action) calls
// start(target), then step(dt) until isDone(), then stop(). update(t) sets the state at the
// fraction t of the action (0..1; eases may go beyond). clone() gives an unstarted copy of
// the same kind and settings, autoreleased; reverse() the action that undoes it, or null.
// An action runs on one target at a time: running a started one again is misuse.

#include <string>

#include "engine/Object.h"

namespace engine {

class Node;

class Action : public Object {
public:
    static constexpr int kNoTag = -1;

    virtual void start(Node* target);
    virtual void step(float dt) = 0;
    virtual void update(float t) = 0;
    virtual void stop();
    virtual bool isDone() const = 0;
    // Seconds; 0 for instants.
    virtual float duration() const = 0;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The node while started, else null.
    Node* target() const { return m_target; }

protected:
    Action() = default;

private:
    Node* m_target = nullptr;
    int m_tag = kNoTag;
};

}  // namespace engine
