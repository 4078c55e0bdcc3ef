/*
 * Declares two tweens of a node's position that share read() and write() and differ in the mode
 * passed to the constructor.
 */
#pragma once
// MoveBy: the position by an offset; MoveTo: to a position.

#include "engine/actions/Tween.h"

namespace engine {

class MoveBy : public Tween<Point> {
public:
    static MoveBy* create(float duration, Point offset);
    MoveBy* clone() const override;
    Action* reverse() const override;

protected:
    MoveBy(float duration, Point value, Mode mode) : Tween(duration, value, mode) {}
    Point read(const Node& node) const override;
    void write(Node& node, Point value) const override;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Point position);
    MoveTo* clone() const override;
    // The destination does not tell where the move began, so there is nothing to reverse to; Eased
    // and Repeat pass this null on.
    Action* reverse() const override { return nullptr; }

protected:
    using MoveBy::MoveBy;
};

}  // namespace engine
