/*
 * Declares two tweens of a node's scale, held as a Point of x and y. They share read() and
 * write(), and the mode tells a factor from a final scale.
 */
#pragma once
// ScaleBy: the scale times a factor (it ends at start x factor); ScaleTo: to a scale.

#include "engine/actions/Tween.h"

namespace engine {

class ScaleBy : public Tween<Point> {
public:
    static ScaleBy* create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    Action* reverse() const override;

protected:
    ScaleBy(float duration, Point value, Mode mode) : Tween(duration, value, mode) {}
    Point read(const Node& node) const override;
    void write(Node& node, Point value) const override;
};

class ScaleTo : public ScaleBy {
public:
    // A create() declared here hides those of ScaleBy, so both forms are declared again.
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    // The final scale does not tell where the tween began, so it has no reverse.
    Action* reverse() const override { return nullptr; }

protected:
    using ScaleBy::ScaleBy;
};

}  // namespace engine
