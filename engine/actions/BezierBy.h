#pragma once
// BezierBy: the position along a cubic curve from the start, its control points and end
// relative to the start; BezierTo: the same with points in the parent's units.

#include "engine/actions/TimedAction.h"
#include "engine/math/Geometry.h"

namespace engine {

struct BezierCurve {
    Point control1;
    Point control2;
    Point end;
};

class BezierBy : public TimedAction {
public:
    static BezierBy* create(float duration, BezierCurve curve);
    BezierBy* clone() const override;
    Action* reverse() const override;
    void start(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float duration, BezierCurve curve, bool absolute)
        : TimedAction(duration), m_curve(curve), m_absolute(absolute) {}

    BezierCurve m_curve;

private:
    bool m_absolute;
    Point m_from;
    BezierCurve m_relative;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, BezierCurve curve);
    BezierTo* clone() const override;
    Action* reverse() const override { return nullptr; }

protected:
    using BezierBy::BezierBy;
};

}  // namespace engine
