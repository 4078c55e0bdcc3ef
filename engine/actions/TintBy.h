#pragma once
// TintBy: a coloured target's colour by signed amounts per channel, clamped to 0..255;
// TintTo: to a colour. Channels are rounded bytes.

#include "engine/actions/TimedAction.h"
#include "engine/math/Color.h"

namespace engine {

class TintBy : public TimedAction {
public:
    static TintBy* create(float duration, int red, int green, int blue);
    TintBy* clone() const override;
    Action* reverse() const override;
    void start(Node* target) override;
    void update(float t) override;

protected:
    struct Channels {
        int r;
        int g;
        int b;
    };

    TintBy(float duration, Channels value, bool absolute)
        : TimedAction(duration), m_value(value), m_absolute(absolute) {}

    Channels m_value;

private:
    bool m_absolute;
    Color3B m_from;
    Channels m_delta{0, 0, 0};
};

class TintTo : public TintBy {
public:
    static TintTo* create(float duration, Color3B color);
    TintTo* clone() const override;
    Action* reverse() const override { return nullptr; }

protected:
    using TintBy::TintBy;
};

}  // namespace engine
