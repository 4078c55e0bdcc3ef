#pragma once
// FadeTo: a coloured target's opacity to a value, in rounded bytes; FadeOut: to 0.

#include <cstdint>

#include "engine/actions/TimedAction.h"

namespace engine {

class FadeTo : public TimedAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void start(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : TimedAction(duration), m_to(opacity) {}

private:
    std::uint8_t m_to;
    std::uint8_t m_from = 255;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
