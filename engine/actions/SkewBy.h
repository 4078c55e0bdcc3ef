/*
 * Moves a node's skew through the Tween base: read and write reach the property, and the Mode
 * given to the constructor decides whether the value is added to the starting skew or is itself
 * the end.
 */
#pragma once
// SkewBy: the skew (degrees) by an amount; SkewTo: to a skew.

#include "engine/actions/Tween.h"

namespace engine {

class SkewBy : public Tween<Point> {
public:
    static SkewBy* create(float duration, float xDegrees, float yDegrees);
    SkewBy* clone() const override;
    Action* reverse() const override;

protected:
    SkewBy(float duration, Point value, Mode mode) : Tween(duration, value, mode) {}
    Point read(const Node& node) const override;
    void write(Node& node, Point value) const override;
};

class SkewTo : public SkewBy {
public:
    static SkewTo* create(float duration, float xDegrees, float yDegrees);
    SkewTo* clone() const override;
    // Null because an end skew alone does not tell which skew to return to.
    Action* reverse() const override { return nullptr; }

protected:
    using SkewBy::SkewBy;
};

}  // namespace engine
