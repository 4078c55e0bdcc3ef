#pragma once
// Easing curves over t in 0..1, exact at 0 and 1. In(r) is t^r, Out(r) t^(1/r), InOut(r)
// the two halves; the Back curves overshoot by 1.70158 (times 1.525 in and out); the
// Bounce curves are four arcs of 7.5625 t^2 with breaks at 1/2.75, 2/2.75 and 2.5/2.75.

namespace engine {

enum class Ease {
    Linear,
    In,
    Out,
    InOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut
};

float applyEase(Ease ease, float t, float rate);
// The curve of the reversed action: In and Out swap, the symmetric ones stay.
Ease mirroredEase(Ease ease);

}  // namespace engine
