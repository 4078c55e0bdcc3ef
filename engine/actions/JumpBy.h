#pragma once
// JumpBy: the position by an offset in `jumps` hops of `height`: linear, plus
// height * 4f(1 - f) in y where f is the fraction of t * jumps. JumpTo: to a position.

#include "engine/actions/TimedAction.h"
#include "engine/math/Geometry.h"

namespace engine {

class JumpBy : public TimedAction {
public:
    static JumpBy* create(float duration, Point offset, float height, int jumps);
    JumpBy* clone() const override;
    Action* reverse() const override;
    void start(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, Point value, float height, int jumps, bool absolute)
        : TimedAction(duration),
          m_value(value),
          m_height(height),
          m_jumps(jumps),
          m_absolute(absolute) {}

    Point m_value;
    float m_height;
    int m_jumps;

private:
    bool m_absolute;
    Point m_from;
    Point m_delta;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Point position, float height, int jumps);
    JumpTo* clone() const override;
    Action* reverse() const override { return nullptr; }

protected:
    using JumpBy::JumpBy;
};

}  // namespace engine
