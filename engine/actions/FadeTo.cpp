/*
 * Fades linearly from the opacity read in start() to m_to.
 */
#include "FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

FadeTo* FadeTo::clone() const {
    return create(duration(), m_to);
}

void FadeTo::start(Node* target) {
    TimedAction::start(target);
    m_from = Colored::of(*target, "FadeTo").opacity();
}

void FadeTo::update(float t) {
    if (Node* node = target()) {
        // The bytes promote to int, so a fade down gets a negative difference: 255 to 0 at t = 0.5
        // gives 127.5, rounded to 128.
        const float value = std::round(m_from + (m_to - m_from) * t);
        // An easing curve can pass a t outside 0..1, and converting an out-of-range float to a
        // byte is undefined.
        Colored::of(*node, "FadeTo")
            .setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
    }
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

FadeOut* FadeOut::clone() const {
    return create(duration());
}

}  // namespace engine
