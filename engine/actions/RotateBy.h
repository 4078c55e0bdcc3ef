#pragma once
// RotateBy: the rotation by degrees (clockwise); RotateTo: to an angle, the way the numbers
// go (from 350 to 10 turns back 340 degrees, not on 20).

#include "engine/actions/Tween.h"

namespace engine {

class RotateBy : public Tween<float> {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    Action* reverse() const override;

protected:
    RotateBy(float duration, float value, Mode mode) : Tween(duration, value, mode) {}
    float read(const Node& node) const override;
    void write(Node& node, float value) const override;
};

class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    Action* reverse() const override { return nullptr; }

protected:
    using RotateBy::RotateBy;
};

}  // namespace engine
