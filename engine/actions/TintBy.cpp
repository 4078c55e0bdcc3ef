/*
 * Fades a node's colour in a straight line per channel. start reads the current colour and fixes a
 * signed delta, either the given amounts or the distance to an absolute colour; update then
 * computes each frame from that start, so rounding does not build up.
 */
#include "TintBy.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"

namespace engine {

namespace {

std::uint8_t channel(std::uint8_t from, int delta, float t) {
    // From 200 with delta 100, t = 0.5 gives 250 and t = 1 gives 300, stored as 255. Clamping
    // comes before the cast because converting an out-of-range float to a byte is undefined.
    const float value = std::round(static_cast<float>(from) + static_cast<float>(delta) * t);
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

TintBy* TintBy::create(float duration, int red, int green, int blue) {
    return autoreleased(new TintBy(duration, {red, green, blue}, false));
}

TintBy* TintBy::clone() const {
    return create(duration(), m_value.r, m_value.g, m_value.b);
}

Action* TintBy::reverse() const {
    return create(duration(), -m_value.r, -m_value.g, -m_value.b);
}

void TintBy::start(Node* target) {
    TimedAction::start(target);
    m_from = Colored::of(*target, "TintBy").color();
    m_delta = m_absolute
                  ? Channels{m_value.r - m_from.r, m_value.g - m_from.g, m_value.b - m_from.b}
                  : m_value;
}

void TintBy::update(float t) {
    if (Node* node = target()) {
        Colored::of(*node, "TintBy")
            .setColor({channel(m_from.r, m_delta.r, t), channel(m_from.g, m_delta.g, t),
                       channel(m_from.b, m_delta.b, t)});
    }
}

TintTo* TintTo::create(float duration, Color3B color) {
    return autoreleased(new TintTo(duration, {color.r, color.g, color.b}, true));
}

TintTo* TintTo::clone() const {
    // The inherited clone would go through TintBy::create and turn the target colour into relative
    // amounts.
    return autoreleased(new TintTo(duration(), m_value, true));
}

}  // namespace engine
