#pragma once
// A timed action that moves one property of its target from its start value to an end value
// in a straight line: the end is given (To), the start plus an amount (By) or the start times
// a factor (Times). Subclasses read and write the property. update(1) writes the end exactly.

#include "engine/actions/TimedAction.h"
#include "engine/math/Geometry.h"

namespace engine {

template <class Value>
class Tween : public TimedAction {
public:
    enum class Mode { To, By, Times };

    void start(Node* target) override {
        TimedAction::start(target);
        m_from = read(*target);
        switch (m_mode) {
            case Mode::To:
                m_to = m_value;
                break;
            case Mode::By:
                m_to = m_from + m_value;
                break;
            case Mode::Times:
                m_to = times(m_from, m_value);
                break;
        }
    }

    void update(float t) override {
        if (Node* node = target()) {
            write(*node, t == 1 ? m_to : m_from + (m_to - m_from) * t);
        }
    }

protected:
    Tween(float duration, Value value, Mode mode)
        : TimedAction(duration), m_value(value), m_mode(mode) {}

    virtual Value read(const Node& node) const = 0;
    virtual void write(Node& node, Value value) const = 0;

    Value value() const { return m_value; }

private:
    static float times(float a, float b) { return a * b; }
    static Point times(Point a, Point b) { return {a.x * b.x, a.y * b.y}; }

    Value m_value;
    Mode m_mode;
    Value m_from{};
    Value m_to{};
};

}  // namespace engine
