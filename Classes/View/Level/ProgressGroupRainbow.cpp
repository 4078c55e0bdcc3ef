/*
 * Lays the star progress on an arc, placing the stars through the same mapping that gives the
 * timer's position. CreateByLevel runs the base first, since the star values must be filled before
 * they are mapped.
 */
#include "ProgressGroupRainbow.h"

#include <cmath>
#include <numbers>

#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr float kArcStart = 22.4f;
constexpr float kArcSpan = 40;
constexpr float kStarRadius = 50;

}  // namespace

void ProgressGroupRainbow::AfterCreate() {
    ProgressGroupBar::AfterCreate();
    MakeRadial(m_pProgressTimer.get(), m_pStarProgressSprite->anchor());
}

float ProgressGroupRainbow::GetStarPercentage(float percent) const {
    const float full = m_aStarScores.size() == 4 ? static_cast<float>(m_aStarScores[3]) : 0;
    // Without four values, or with a fourth of 0, the result stays at the arc's start and nothing
    // is divided by zero. A value of 50 out of 100 gives 22.4 + 20 = 42.4.
    return kArcStart + (full > 0 ? percent / full * kArcSpan : 0);
}

void ProgressGroupRainbow::CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    ProgressGroupBar::CreateByLevel(level);
    const engine::Point centre = m_pProgressNode->position();
    for (int k = 0; k < kStarCount; ++k) {
        // Turns percent of a circle into degrees plus a quarter turn: 42.4 becomes 152.64 + 90 =
        // 242.64.
        const float degrees =
            GetStarPercentage(static_cast<float>(m_aStarScores[static_cast<size_t>(k)])) * 360 /
                100 +
            90;
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        engine::Node* grey = m_pGrayStars[k].get();
        grey->setRotation(-degrees - 90);
        grey->setPosition(centre + engine::Point{kStarRadius * std::cos(radians),
                                                 kStarRadius * std::sin(radians)});
        m_pStars[k]->setPosition(grey->position());
        m_pStars[k]->setRotation(grey->rotation());
    }
}
