/*
 * Maps linear progress to eased progress. applyEase() answers the ends itself and hands the rest
 * to curve(), while mirroredEase() names the curve for an action played backwards.
 */
#include "Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kOvershoot = 1.70158f;
constexpr float kInOutOvershoot = kOvershoot * 1.525f;

// One parabola, shifted to each arc's centre and raised so that neighbours meet at 1. At t =
// 1/2.75 the first arc gives 1 and the second 0.25 + 0.75 = 1.
float bounceOut(float t) {
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) {
        return k * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float curve(Ease ease, float t, float rate) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::In:
            return std::pow(t, rate);
        case Ease::Out:
            return std::pow(t, 1 / rate);
        case Ease::InOut:
            // Doubling t gives each half its own 0..1 range. With rate 2, t = 0.25 gives 0.125 and
            // t = 0.75 gives 0.875.
            t *= 2;
            return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
        case Ease::BackIn:
            // Dips below 0 before it rises: t = 0.5 gives about -0.088, so the result can leave
            // 0..1.
            return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Ease::BackOut:
            t -= 1;
            return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
        case Ease::BackInOut:
            t *= 2;
            if (t < 1) {
                return t * t * ((kInOutOvershoot + 1) * t - kInOutOvershoot) / 2;
            }
            t -= 2;
            return t * t * ((kInOutOvershoot + 1) * t + kInOutOvershoot) / 2 + 1;
        case Ease::BounceIn:
            return 1 - bounceOut(1 - t);
        case Ease::BounceOut:
            return bounceOut(t);
        case Ease::BounceInOut:
            return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) * 0.5f
                            : bounceOut(2 * t - 1) * 0.5f + 0.5f;
    }
    return t;
}

}  // namespace

float applyEase(Ease ease, float t, float rate) {
    // Keeps the ends exact whatever the rate, and clamps t from outside, where pow of a negative t
    // with a fractional power would be NaN.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    return curve(ease, t, rate);
}

Ease mirroredEase(Ease ease) {
    switch (ease) {
        case Ease::In:
            return Ease::Out;
        case Ease::Out:
            return Ease::In;
        case Ease::BackIn:
            return Ease::BackOut;
        case Ease::BackOut:
            return Ease::BackIn;
        case Ease::BounceIn:
            return Ease::BounceOut;
        case Ease::BounceOut:
            return Ease::BounceIn;
        default:
            return ease;
    }
}

}  // namespace engine
