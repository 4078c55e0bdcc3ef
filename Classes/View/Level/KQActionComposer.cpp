/*
 * Builds animation effects for board nodes by appending engine actions to two lists, one mainly
 * for position and one mainly for scale, which Apply wraps in a sequence each and starts together
 * on a node. The lists advance independently, so an effect that should stay in step with whatever
 * follows it has to add the same time to both. Target scales, the particle parent and the anim
 * style are read while an effect is being added, so SetOriginScale and SetParent must come before
 * the Add calls, and Apply after them. Some effects also start animations or particle trails of
 * other nodes immediately, timed by GetDuration, which assumes that Apply follows without delay.
 * Two file-level flags, shared by all composers, alternate the side on which curved flights bulge.
 */
#include "KQActionComposer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQParticleBounce.h"
#include "KQCustomActions.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Eased.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/SkewBy.h"
#include "engine/actions/TintBy.h"
#include "engine/app/Director.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

using engine::Ease;
using engine::Point;

// A starting capacity, not a limit: AddQuakeAction alone appends 101 movement actions.
constexpr size_t kTrackCapacity = 10;
constexpr float kCell = 128;
constexpr float kPi = 3.14159265358979323846f;
// The bottom of an object below its centre, about which press and release squash it.
constexpr Point kPressPivot{0, 64};
// Slightly higher than the press pivot: 57.6 is 0.45 of a 128-unit cell, where 64 is half of one.
constexpr Point kLandPivot{0, 57.6f};
// How far the first control point of a curved flight lies to the side.
constexpr float kBulge = 200;

// Each flag is flipped before it is read, so the first flight after start or a reset bulges to the
// right (+200) and the second to the left. Clamp and collect flights have their own flag, so one
// kind does not disturb the alternation of the other.
bool g_clampSideRight = false;
bool g_collectSideRight = false;

int Style() {
    return KQVersionConfig::Config().m_iObjectAnimStyle;
}

// The default rate of 2 applies wherever a caller names only the curve, as the BackOut and BackIn
// moves do.
engine::Action* EaseOf(engine::Action* action, Ease ease, float rate = 2) {
    return engine::Eased::create(action, ease, rate);
}

float Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A curved flight's duration: proportional to the distance, within the bounds.
float FlightTime(Point from, Point to, float originX, float low, float high) {
    // With a horizontal rest scale of 1, a distance of 600 gives 0.54 s, and 1000 gives 0.9 s,
    // which bounds of 0.5 and 0.6 cut to 0.6 s. A smaller rest scale lengthens the flight, and a
    // rest scale of zero would divide by zero.
    return std::clamp(Distance(from, to) * 0.0009f / originX, low, high);
}

// A trail of soil particles cloned at from under the parent: it emits while the effect waits
// and flies, and follows the curve once the wait is over.
void FlyTrail(Point from, engine::Node* parent, float wait, float flight,
              const engine::BezierCurve& curve) {
    // The trail is loaded and set running here, while the effect is still being built, and not
    // when a track reaches it. That is why the wait is passed in: it stands for the time the
    // composer's earlier actions will take.
    engine::ParticleSystem* trail =
        KQParticleMan::LoadParticle("gfx/soilcollect.ccbi", parent, from, true);
    // The extra 0.01 s keeps the emitter going until just past the end of the curve, so that the
    // trail does not stop short of its target.
    trail->setDuration(wait + flight + 0.01f);
    trail->setPositionType(engine::ParticlePositionType::Relative);
    trail->runAction(engine::Sequence::create(
        {engine::Delay::create(wait),
         EaseOf(engine::BezierTo::create(flight, curve), Ease::In, 1.5f)}));
}

}  // namespace

KQActionComposer::KQActionComposer()
    : m_fOriginX(CELL_OBJECT_SCALE), m_fOriginY(CELL_OBJECT_SCALE), m_pParticleParent(nullptr) {
    m_vecMovement.reserve(kTrackCapacity);
    m_vecScale.reserve(kTrackCapacity);
}

void KQActionComposer::ResetSidesForTests() {
    g_clampSideRight = false;
    g_collectSideRight = false;
}

// Later Add calls multiply their factors by these values; actions already in the tracks keep the
// scales they were built with. Neither value may be zero, because AddScaleAtAction divides by both
// and the flight times divide by x.
void KQActionComposer::SetOriginScale(float x, float y) {
    m_fOriginX = x;
    m_fOriginY = y;
}

float KQActionComposer::TrackDuration(const std::vector<engine::Rc<engine::Action>>& track) {
    float total = 0;
    for (const auto& action : track) {
        total += action->duration();
    }
    return total;
}

// The tracks run in parallel, so the effect lasts as long as the longer one: 0.5 s of movement
// beside 0.45 s of scale gives 0.5 s. Several methods use this value as the moment at which the
// next step begins.
float KQActionComposer::GetDuration() const {
    return std::max(TrackDuration(m_vecMovement), TrackDuration(m_vecScale));
}

// Starts the tracks as separate sequences with the same tag, so a later reset stops both. Without
// reset, effects already running on the node continue beside the new ones. Reset does not restore
// position, scale or colour, so an interrupted effect leaves these wherever it had brought them.
// The tracks are not emptied, and a null node is ignored.
void KQActionComposer::Apply(engine::Node* node, bool reset) const {
    if (!node) {
        return;
    }
    if (reset) {
        node->stopActionsByTag(kEffectActionTag);
        node->setRotation(0);
        node->setSkew(0, 0);
    }
    for (const auto* track : {&m_vecMovement, &m_vecScale}) {
        // An effect may use one track only, such as AddEnhanceAction on a fresh composer; the
        // unused track then starts nothing.
        if (track->empty()) {
            continue;
        }
        std::vector<engine::Action*> actions;
        for (const auto& action : *track) {
            actions.push_back(action.get());
        }
        engine::Action* sequence = engine::Sequence::create(actions);
        sequence->setTag(kEffectActionTag);
        node->runAction(sequence);
    }
}

void KQActionComposer::Move(engine::Action* action) {
    m_vecMovement.emplace_back(action);
}

void KQActionComposer::Scale(engine::Action* action) {
    m_vecScale.emplace_back(action);
}

void KQActionComposer::AddDelayAction(float duration) {
    Move(engine::Delay::create(duration));
    Scale(engine::Delay::create(duration));
}

// The action goes on the movement track whatever it animates, and the scale track waits for its
// duration so that what is added next starts on both tracks together.
void KQActionComposer::AddEngineAction(engine::Action* action) {
    Move(action);
    Scale(engine::Delay::create(action->duration()));
}

void KQActionComposer::AddMoveToAction(float duration, Point position) {
    Move(engine::MoveTo::create(duration, position));
    Scale(engine::Delay::create(duration));
}

// The start point is not used: the move begins wherever the node is when the action runs. BackOut
// carries the node a little past the target before it settles there.
void KQActionComposer::AddMoveInAction(Point, Point to, float duration) {
    Move(EaseOf(engine::MoveTo::create(duration, to), Ease::BackOut));
    Scale(engine::Delay::create(duration));
}

// The counterpart of AddMoveInAction: BackIn first draws the node back a little, away from the
// target, and then sends it off. The start point is unused here too.
void KQActionComposer::AddMoveOutAction(Point, Point to, float duration) {
    Move(EaseOf(engine::MoveTo::create(duration, to), Ease::BackIn));
    Scale(engine::Delay::create(duration));
}

// Goes on the movement track alone, with no matching wait on the scale track, as do the hide,
// call, sound, timeline and particle steps below. They therefore happen once the earlier movement
// actions have ended, however long the scale track is.
void KQActionComposer::AddAppearAction(Point) {
    Move(engine::Show::create());
}

void KQActionComposer::AddUnvisibleAction() {
    Move(engine::Hide::create());
}

void KQActionComposer::AddCallFunctionAction(std::function<void(KQCallFuncAction*)> function) {
    Move(KQCallFuncAction::create(std::move(function)));
}

void KQActionComposer::AddPlaySoundAction(const std::string& name, float minInterval) {
    Move(KQPlaySound::create(name, minInterval));
}

void KQActionComposer::AddPlayCCBAnimation(engine::Node* node, const std::string& timeline) {
    Move(KQPlayCCBAnimation::create(node, timeline));
}

void KQActionComposer::AddPlayParticle(engine::Node* node, engine::ParticleSystem* system) {
    Move(KQPlayParticle::create(node, system));
}

// Loads the system without a parent and queues it for the particle parent set at this moment, so a
// later SetParent does not affect it. The system is returned so that the caller can adjust it, for
// instance its z-order or colour, before the effect runs.
engine::ParticleSystem* KQActionComposer::AddPlayParticleAt(Point position,
                                                            const std::string& file) {
    engine::ParticleSystem* system = KQParticleMan::LoadParticle(file, nullptr, position, true);
    AddPlayParticle(m_pParticleParent, system);
    return system;
}

// Scales the offset from pivot to p by the ratio of the new scale to the rest scale and moves the
// node there while it scales. For p (0, 0) and pivot (0, -64), a vertical scale of 0.8 times the
// rest scale shrinks the offset from 64 to 51.2, so the node sinks to y = -12.8 and its bottom
// stays put. At the rest scale the node is back at p. Both tracks get the same duration.
void KQActionComposer::AddScaleAtAction(float duration, Point p, Point pivot, float sx, float sy) {
    const Point offset = p - pivot;
    Move(engine::MoveTo::create(
        duration, pivot + Point{offset.x * sx / m_fOriginX, offset.y * sy / m_fOriginY}));
    Scale(engine::ScaleTo::create(duration, sx, sy));
}

// Ends at 1.1 by 0.95 of the rest scale and not at rest, with the node 3.2 units below p;
// AddReleaseAction brings it back. Style 3 adds nothing, so the effect then takes no time.
void KQActionComposer::AddPressAction(Point p) {
    if (Style() == 3) {
        return;
    }
    const Point pivot = p - kPressPivot;
    const float ox = m_fOriginX;
    const float oy = m_fOriginY;
    AddScaleAtAction(0.15f, p, pivot, 1.3f * ox, 0.8f * oy);
    AddScaleAtAction(0.15f, p, pivot, ox, oy);
    AddScaleAtAction(0.15f, p, pivot, 1.1f * ox, 0.95f * oy);
}

void KQActionComposer::AddReleaseAction(Point p) {
    if (Style() == 3) {
        return;
    }
    const Point pivot = p - kPressPivot;
    const float ox = m_fOriginX;
    const float oy = m_fOriginY;
    // A press may have left the node below p, or may still have been moving it, so the release
    // starts from the exact point.
    Move(engine::Place::create(p));
    AddScaleAtAction(0.12f, p, pivot, 0.9f * ox, 1.1f * oy);
    AddScaleAtAction(0.12f, p, pivot, 1.1f * ox, 0.9f * oy);
    AddScaleAtAction(0.08f, p, pivot, 0.95f * ox, oy);
    AddScaleAtAction(0.08f, p, pivot, ox, oy);
}

// Passing p as its own pivot makes the offset zero, so the node swells about its centre without
// moving. Styles 0 to 2 and style 3 both take 0.4 s on each track, and any other style only places
// the node at p. The second point is unused.
void KQActionComposer::AddTargetHitAction(Point p, Point) {
    const int style = Style();
    const float ox = m_fOriginX;
    const float oy = m_fOriginY;
    if (style >= 0 && style <= 2) {
        AddScaleAtAction(0.04f, p, p, 1.1f * ox, 1.5f * oy);
        AddScaleAtAction(0.12f, p, p, 1.5f * ox, oy);
        AddScaleAtAction(0.08f, p, p, 0.9f * ox, 1.2f * oy);
        AddScaleAtAction(0.08f, p, p, 1.1f * ox, oy);
        AddScaleAtAction(0.08f, p, p, ox, oy);
    } else if (style == 3) {
        Move(engine::Delay::create(0.4f));
        Scale(engine::ScaleTo::create(0.12f, 1.2f * ox, 1.2f * oy));
        Scale(engine::ScaleTo::create(0.28f, ox, oy));
    }
    Move(engine::Place::create(p));
}

void KQActionComposer::AddFlashAction(float duration, int r, int g, int b) {
    // Object sprites divide their colour by 127, so 127 is their neutral tint.
    constexpr engine::Color3B kNeutral{127, 127, 127};
    // The tint goes out and back in two halves while the scale swells and returns in step. TintBy
    // adds r, g and b to the current colour, whereas the way back goes to the fixed neutral tint,
    // so a node that started with another tint does not get it back.
    const float half = duration / 2;
    const float k = Style() == 3 ? 1.0f : 1.3f;
    Move(engine::TintBy::create(half, r, g, b));
    Move(engine::TintTo::create(half, kNeutral));
    Scale(engine::ScaleTo::create(half, k * m_fOriginX, k * m_fOriginY));
    Scale(engine::ScaleTo::create(half, m_fOriginX, m_fOriginY));
    Move(engine::TintTo::create(0.001f, kNeutral));
}

// The styles other than 1 only slide the node and leave the scale track without a matching wait.
// Style 1 stretches the node along the direction of travel for 0.07 s and relaxes it for 0.13 s,
// filling the 0.2 s of the move.
void KQActionComposer::AddSwitchSuccAction(Point from, Point to, bool primary) {
    const float ox = m_fOriginX;
    const float oy = m_fOriginY;
    if (Style() != 1) {
        Move(KQPlaySound::create("switch", 0.02f));
        Move(EaseOf(engine::MoveTo::create(0.2f, to), Ease::InOut, 3));
        return;
    }
    const bool horizontal = GetMoveDirection(to - from).x != 0;
    const float a = horizontal ? 1.3f : 0.7f;
    const float b = horizontal ? 0.7f : 1.3f;
    // The primary object grows and the other one shrinks as they pass. In a horizontal switch the
    // primary reaches 1.56 by 0.84 of its rest scale, the other about 0.87 by 0.47.
    const float f = primary ? 1.2f : 1 / 1.5f;
    Move(EaseOf(engine::MoveTo::create(0.2f, to), Ease::BackOut));
    Move(KQPlaySound::create("switch", 0.02f));
    Scale(EaseOf(engine::ScaleTo::create(0.07f, a * f * ox, b * f * oy), Ease::BackOut));
    Scale(EaseOf(engine::ScaleTo::create(0.13f, ox, oy), Ease::BackOut));
}

// Moves the node to the neighbouring place and back again. The style decides the pause and the
// scaling, and a style outside 0 to 3 adds nothing at all.
void KQActionComposer::AddSwitchFailAction(Point from, Point to, bool primary) {
    const int style = Style();
    const float ox = m_fOriginX;
    const float oy = m_fOriginY;
    if (style == 1) {
        const bool horizontal = GetMoveDirection(to - from).x != 0;
        const float a = horizontal ? 1.3f : 0.8f;
        const float b = horizontal ? 0.8f : 1.3f;
        const float f = primary ? 1.2f : 1.5f;
        Move(EaseOf(engine::MoveTo::create(0.2f, to), Ease::BackOut));
        Move(engine::Delay::create(0.1f));
        Move(EaseOf(engine::MoveTo::create(0.2f, from), Ease::BackOut));
        Move(KQPlaySound::create("switch", 0.02f));
        Scale(EaseOf(engine::ScaleTo::create(0.1f, a * f * ox, b * f * oy), Ease::BackOut));
        Scale(EaseOf(engine::ScaleTo::create(0.15f, ox, oy), Ease::BackOut));
        // Brings the scale track to 0.3 s, the moment at which the movement track, after 0.2 s out
        // and 0.1 s of pause, starts back. The second stretch thus accompanies the return.
        Scale(engine::Delay::create(0.05f));
        Move(KQPlaySound::create("switch", 0.02f));
        // Dividing by f where the way out multiplied by it makes the return differ: for a primary
        // object in a horizontal switch the width peaks at 1.56 on the way out and at about 1.08
        // on the way back.
        Scale(EaseOf(engine::ScaleTo::create(0.1f, a * ox / f, b * oy / f), Ease::BackOut));
        Scale(EaseOf(engine::ScaleTo::create(0.15f, ox, oy), Ease::BackOut));
    } else if (style == 3) {
        Move(KQPlaySound::create("switch", 0.02f));
        Move(engine::MoveTo::create(0.2f, to));
        Move(engine::MoveTo::create(0.2f, from));
        Scale(engine::Delay::create(0.4f));
    } else if (style == 0 || style == 2) {
        const float k = primary ? 1.3f : 1 / 1.3f;
        Move(engine::MoveTo::create(0.2f, to));
        Move(engine::MoveTo::create(0.2f, from));
        Move(KQPlaySound::create("switch", 0.02f));
        // Two pulses of 0.2 s each, one for the way out and one for the way back.
        for (int i = 0; i < 2; ++i) {
            Scale(engine::ScaleTo::create(0.1f, k * ox, k * oy));
            Scale(engine::ScaleTo::create(0.1f, ox, oy));
        }
    }
}

void KQActionComposer::AddDropDownStopAction(const std::shared_ptr<KQObjectView>& view, Point p,
                                             bool strong) {
    if (view) {
        Move(KQObjectAnimation::create(view, KQANIM_TYPE_ZHAYAN, 0));
    }
    const int style = Style();
    const Point pivot = p - kLandPivot;
    const float ox = m_fOriginX;
    const float oy = m_fOriginY;
    const Point bounceTop = p + Point{0, 12.8f};
    if (style == 0) {
        AddDelayAction(0.12f);
    } else if (style == 1 && strong) {
        AddScaleAtAction(0.06f, p, pivot, 1.4f * ox, 0.65f * oy);
        AddScaleAtAction(0.084f, p, pivot, 0.75f * ox, 1.3f * oy);
        AddScaleAtAction(0.084f, p, pivot, 1.2f * ox, 0.85f * oy);
        AddScaleAtAction(0.06f, p, pivot, ox, oy);
    } else if (style == 1) {
        AddScaleAtAction(0.036f, p, pivot, 1.6f * ox, 0.5f * oy);
        AddScaleAtAction(0.072f, p, pivot, 0.9f * ox, 1.3f * oy);
        AddScaleAtAction(0.012f, p, pivot, ox, oy);
    } else if (style == 2) {
        Move(EaseOf(engine::MoveTo::create(0.084f, bounceTop), Ease::Out, 2));
        Move(EaseOf(engine::MoveTo::create(0.072f, p), Ease::In, 1.5f));
        Scale(engine::ScaleTo::create(0.084f, 1.05f * ox, 0.9f * oy));
        Scale(engine::ScaleTo::create(0.072f, ox, oy));
    } else if (style == 3) {
        Move(EaseOf(engine::MoveTo::create(strong ? 0.084f : 0.072f, bounceTop), Ease::Out, 2));
        Move(EaseOf(engine::MoveTo::create(strong ? 0.06f : 0.048f, p), Ease::In, 1.5f));
        Scale(engine::Delay::create(strong ? 0.144f : 0.12f));
    }
}

void KQActionComposer::AddDropDownAction(Point from, Point to, bool squareRoot) {
    // Adding 0.5 before the cast rounds a downward distance to the nearest whole cell: 500 units
    // are 3.9 cells and count as 4.
    const int cells = static_cast<int>(0.5f + (from.y - to.y) / kCell);
    // A fall of less than half a cell counts as one cell: k = -1 has no root.
    const float k = static_cast<float>(std::max(cells - 1, 0));
    // The first cell takes 0.12 s and further cells add less and less. Four cells give k = 3,
    // hence about 0.33 s with the square root and about 0.41 s with the power of 0.8. The duration
    // is never below 0.12 s, which keeps the scale delay further down from going negative.
    const float duration = ((squareRoot ? std::sqrt(k) : std::pow(k, 0.8f)) + 1) * 0.12f;
    if (from.x == to.x) {
        Move(EaseOf(engine::MoveTo::create(duration, to), Ease::Out, 0.7f));
    } else {
        // A sideways drop first slides diagonally to the target column, one cell down, in 0.12 s
        // and then falls straight. The easing wraps the whole sequence, so the node does not slow
        // down and start again at the corner. For a drop of one cell the second leg has no time
        // left.
        Move(EaseOf(engine::Sequence::create(
                        {engine::MoveTo::create(0.12f, {to.x, from.y - kCell}),
                         engine::MoveTo::create(std::max(duration - 0.12f, 0.0f), to)}),
                    Ease::Out, 0.7f));
    }
    const float q = KQVersionConfig::Config().m_fDropSquash;
    // The zero duration applies the narrow, tall shape at once: a squash of 0.2 gives 0.8 of the
    // width and 1.14 of the height. It is held until the last 0.12 s, in which the node returns to
    // rest, so that this track ends together with the fall.
    Scale(engine::ScaleTo::create(0, (1 - q) * m_fOriginX, (1 + 0.7f * q) * m_fOriginY));
    Scale(engine::Delay::create(duration - 0.12f));
    Scale(engine::ScaleTo::create(0.12f, m_fOriginX, m_fOriginY));
}

// Crouches and stretches on the ground, hops, then settles in four damped squashes, one second on
// each track. The hop uses plain moves because the node leaves the ground there and must not stay
// pinned to the pivot.
void KQActionComposer::AddJumpAction(Point p) {
    const Point pivot = p - kPressPivot;
    const Point top = p + Point{0, 0.5f * kCell / CELL_OBJECT_SCALE};
    const float ox = m_fOriginX;
    const float oy = m_fOriginY;
    AddScaleAtAction(0.16f, p, pivot, 1.2f * ox, 0.6f * oy);
    AddScaleAtAction(0.16f, p, pivot, 0.7f * ox, 1.2f * oy);
    Move(engine::MoveTo::create(0.08f, top));
    Move(engine::MoveTo::create(0.08f, p));
    Scale(engine::ScaleTo::create(0.08f, ox, oy));
    Scale(engine::ScaleTo::create(0.08f, 0.9f * ox, 1.2f * oy));
    AddScaleAtAction(0.16f, p, pivot, 1.1f * ox, 0.7f * oy);
    AddScaleAtAction(0.16f, p, pivot, 0.9f * ox, 1.1f * oy);
    AddScaleAtAction(0.12f, p, pivot, 1.05f * ox, 0.9f * oy);
    AddScaleAtAction(0.08f, p, pivot, ox, oy);
}

// Swells to twice the rest scale over the first 70% of the time and returns over the last 30%, so
// the node arrives at its normal size. The start point is unused.
void KQActionComposer::AddMoveObjectToAction(float duration, Point, Point to) {
    Move(EaseOf(engine::MoveTo::create(duration, to), Ease::In, 1.5f));
    Scale(EaseOf(engine::ScaleTo::create(0.7f * duration, 2 * m_fOriginX, 2 * m_fOriginY),
                 Ease::Out, 2));
    Scale(
        EaseOf(engine::ScaleTo::create(0.3f * duration, m_fOriginX, m_fOriginY), Ease::Out, 0.5f));
}

void KQActionComposer::AddDropIceAction(Point p) {
    engine::ParticleSystem* system = AddPlayParticleAt(p, "gfx/tengmanxiaochu.ccbi");
    system->setZOrder(1000);
    system->setScale(2.5f);
    Move(engine::FadeOut::create(0.3f));
    Scale(engine::ScaleTo::create(0.3f, 2 * m_fOriginX, 2 * m_fOriginY));
}

// Flies on a curve that leaves sideways and approaches the target from below, then removes the
// node. The returned time covers this flight alone; anything queued earlier has to be added by the
// caller.
float KQActionComposer::AddClampFlyUpAction(Point from, Point to) {
    g_clampSideRight = !g_clampSideRight;
    const float duration = FlightTime(from, to, m_fOriginX, 0.5f, 0.6f);
    const float side = g_clampSideRight ? kBulge : -kBulge;
    Move(
        EaseOf(engine::BezierTo::create(duration, {from + Point{side, 0}, to + Point{0, -100}, to}),
               Ease::In, 1));
    Move(engine::RemoveFromParent::create());
    Scale(engine::ScaleTo::create(0.2f * duration, 1.7f * m_fOriginY, 1.6f * m_fOriginY));
    Scale(engine::ScaleTo::create(0.5f * duration, 1.1f * m_fOriginX, 1.4f * m_fOriginY));
    Scale(engine::ScaleTo::create(0.2f * duration, 0.1f * m_fOriginY, 0.1f * m_fOriginY));
    return duration;
}

// Leaves upwards and comes down on the target from above, so it has no side to alternate and does
// not touch the clamp flag.
float KQActionComposer::AddClampFlyDownAction(Point from, Point to) {
    const float duration = FlightTime(from, to, m_fOriginX, 0.5f, 0.6f);
    Move(EaseOf(engine::BezierTo::create(duration, {from + Point{0, 100}, to + Point{0, 100}, to}),
                Ease::In, 1));
    Move(engine::RemoveFromParent::create());
    Scale(engine::ScaleTo::create(0.2f * duration, 1.7f * m_fOriginY, 1.6f * m_fOriginY));
    Scale(engine::ScaleTo::create(0.5f * duration, 1.1f * m_fOriginX, 1.4f * m_fOriginY));
    Scale(engine::ScaleTo::create(0.2f * duration, m_fOriginY, m_fOriginY));
    return duration;
}

void KQActionComposer::AddSimpleDisappearAction(Point) {
    Move(engine::Show::create());
    Scale(engine::ScaleTo::create(0.3f, 0, 0));
    // Holds the movement track for as long as the shrink lasts; without it the node would be
    // removed before it had visibly shrunk.
    Move(engine::Delay::create(0.3f));
    Move(engine::RemoveFromParent::create());
    Move(engine::Delay::create(0.001f));
}

void KQActionComposer::AddQuakeAction(Point p, float amplitude, float duration) {
    for (int i = 0; i < 100; ++i) {
        // The presentation's own generator: the puzzle's draws stay those of the moves.
        const float r = static_cast<float>(lrand48()) / 2147483648.0f;
        // Falls from 1 to almost 0 over the 100 steps, so the quake dies away. The sine in the
        // vertical offset runs through 0, 1, 0, -1, and the horizontal offset is random within a
        // tenth of the amplitude. With amplitude 20, step 1 lies about 20 above p and step 51
        // about 13.9 below it.
        const float w = std::cos(i * kPi / 200);
        Move(engine::MoveTo::create(
            duration / 100,
            p + Point{amplitude * 0.1f * (2 * r - 1) * w, amplitude * std::sin(i * kPi / 2) * w}));
    }
    Move(engine::Place::create(p));
}

void KQActionComposer::AddEnhanceAction(Point) {
    Scale(EaseOf(engine::ScaleTo::create(0.03f, 2.8f * m_fOriginX, 2.8f * m_fOriginY),
                 Ease::BackOut));
    Scale(engine::ScaleTo::create(0.105f, 1.5f * m_fOriginX, 1.5f * m_fOriginY));
    Scale(EaseOf(engine::ScaleTo::create(0.015f, m_fOriginX, m_fOriginY), Ease::In, 2));
}

void KQActionComposer::AddShakeAction(Point p, float duration, float angle) {
    const float quarter = duration / 4;
    // The rotations use the scale track so that they can run while the movement track brings the
    // node to p over the same time.
    Scale(engine::RotateTo::create(quarter, angle));
    Scale(engine::RotateTo::create(quarter, 0));
    Scale(engine::RotateTo::create(quarter, -angle));
    Scale(engine::RotateTo::create(quarter, 0));
    Move(engine::MoveTo::create(duration, p));
}

void KQActionComposer::AddSoftHorizonShakeAction(float attack, float duration, Point, float skew,
                                                 int n) {
    const float ox = m_fOriginX;
    const float oy = m_fOriginY;
    if (attack > 0) {
        Move(EaseOf(engine::SkewTo::create(attack, skew, 0), Ease::InOut, 1));
        Scale(engine::ScaleTo::create(attack / 2, ox, oy));
        Scale(engine::ScaleTo::create(attack / 2, ox, oy));
    }
    // One step for each of the n swings and one for the return to upright. With n = 3 and 0.8 s,
    // each step takes 0.2 s and the skew goes through -1, 0.87 and -0.5 times the given value
    // before it reaches 0. The first swing is negative because the attack leans to the positive
    // side. With n = 0 the loop, and its division by n, is skipped.
    const float step = duration / (n + 1);
    float sign = -1;
    for (int i = 0; i < n; ++i) {
        const float angle = sign * skew * std::cos(i * (kPi / 2) / n);
        Move(EaseOf(engine::SkewTo::create(step, angle, 0), Ease::InOut, 2));
        sign = -sign;
        Scale(engine::ScaleTo::create(step / 2, ox, oy));
        Scale(engine::ScaleTo::create(step / 2, ox, oy));
    }
    Move(engine::SkewTo::create(step, 0, 0));
    Scale(engine::ScaleTo::create(step, ox, oy));
}

void KQActionComposer::AddSoftVerticalShakeAction(float attack, float duration, Point,
                                                  float strength, int n) {
    const float ox = m_fOriginX;
    const float oy = m_fOriginY;
    if (attack > 0) {
        Scale(engine::ScaleTo::create(attack / 2, ox, (1 + 0.5f * strength) * oy));
        Scale(engine::ScaleTo::create(attack / 2, ox, (1 - 0.3f * strength) * oy));
    }
    const float step = duration / (n + 1);
    float sign = -1;
    for (int i = 0; i < n; ++i) {
        // The sign alternates and the cosine damps the swings. With a strength of 0.2 the first
        // one makes the node 0.9 wide and 1.2 high; width and height change in opposite
        // directions, the width half as much.
        const float f = std::cos(i * (kPi / 2) / n) * strength * sign;
        Scale(EaseOf(engine::ScaleTo::create(step / 2, (1 + 0.5f * f) * ox, (1 - f) * oy),
                     Ease::InOut, 2));
        sign = -sign;
    }
    Scale(engine::ScaleTo::create(step, ox, oy));
    Move(engine::Delay::create(attack + duration));
}

void KQActionComposer::AddAppearJumpToAction(float duration, Point, Point to) {
    Move(engine::JumpTo::create(duration, to, 330, 1));
    Scale(EaseOf(engine::ScaleTo::create(0.3f * duration, 1.5f * m_fOriginX, 1.5f * m_fOriginY),
                 Ease::Out, 2));
    Scale(engine::ScaleTo::create(0.7f * duration, m_fOriginX, m_fOriginY));
    // The jump and the swell both last the full duration, so the landing starts on both tracks as
    // the node touches down. Without a view there is no blink.
    AddDropDownStopAction(nullptr, to, true);
}

// PlayAnimation is called while the effect is being built, with the current length as its start,
// and the difference is the time the timeline needs. The same delay is appended to both tracks, so
// a difference in length between them remains.
void KQActionComposer::WaitForDisappearTimeline(const std::shared_ptr<KQObjectView>& view) {
    const float start = GetDuration();
    AddDelayAction(view->PlayAnimation(KQANIM_TYPE_DISAPPEAR, start) - start);
}

void KQActionComposer::AddDisappearAction(Point p, const std::shared_ptr<KQObjectView>& view) {
    PlayDisappearParticle(p, view);
    WaitForDisappearTimeline(view);
    Move(engine::Place::create(p));
    // A change by zero leaves the colour as it is; these two steps only pace the movement track,
    // so that the removal comes after the swell and the shrink.
    Move(engine::TintBy::create(0.068f, 0, 0, 0));
    Scale(engine::ScaleTo::create(0.068f, 1.3f * m_fOriginX, 1.3f * m_fOriginY));
    Move(engine::TintBy::create(0.102f, 0, 0, 0));
    Scale(engine::ScaleTo::create(0.102f, 0, 0));
    Move(engine::RemoveFromParent::create());
    Move(engine::Delay::create(0.001f));
}

void KQActionComposer::AddDisappearMergeAction(Point from, Point to,
                                               const std::shared_ptr<KQObjectView>& view) {
    PlayDisappearParticle(from, view);
    // The node swells in place during this wait and returns to its rest scale while it moves to
    // the merged object. The view's disappear timeline is not played here.
    Move(engine::Delay::create(0.2f));
    Move(engine::MoveTo::create(0.2f, to));
    Scale(engine::ScaleTo::create(0.2f, 1.3f * m_fOriginX, 1.3f * m_fOriginY));
    Scale(engine::ScaleTo::create(0.2f, m_fOriginX, m_fOriginY));
    Move(engine::RemoveFromParent::create());
    Move(engine::Delay::create(0.001f));
}

float KQActionComposer::AddCollectTargetAction(Point from, Point to, int targetIndex, int count,
                                               const std::shared_ptr<KQObjectView>& view,
                                               engine::Node* sprite) {
    if (view) {
        PlayDisappearParticle(from, view);
        WaitForDisappearTimeline(view);
    }
    g_collectSideRight = !g_collectSideRight;
    const float side = g_collectSideRight ? kBulge : -kBulge;
    if (sprite) {
        sprite->setScale(m_fOriginX, m_fOriginY);
        KQActionComposer vanish;
        // The sprite runs its own composer, started at once, so it has to wait out the time
        // already queued for the main node. Its 0.3 s shrink begins 0.1 s before the flight: after
        // 0.5 s of queued time it starts at 0.4 s and is gone at 0.7 s. The maximum avoids a
        // negative delay when little or nothing is queued.
        vanish.AddDelayAction(std::max(GetDuration() - 0.1f, 0.0f));
        vanish.AddSimpleDisappearAction(from);
        vanish.Apply(sprite, true);
    }
    const float duration = FlightTime(from, to, m_fOriginX, 0.25f, 0.6f);
    Move(
        EaseOf(engine::BezierTo::create(duration, {from + Point{side, 0}, to + Point{0, -100}, to}),
               Ease::In, 1));
    Scale(engine::ScaleTo::create(0.2f * duration, 1.7f * m_fOriginY, 1.6f * m_fOriginY));
    Scale(engine::ScaleTo::create(0.5f * duration, 1.1f * m_fOriginX, 1.4f * m_fOriginY));
    Scale(engine::ScaleTo::create(0.2f * duration, m_fOriginY, m_fOriginY));
    // Comes after the curve on the movement track, so the goal is credited on arrival, and before
    // the removal of the node that runs it.
    Move(KQHitTargetAction::create(targetIndex, count));
    Move(engine::RemoveFromParent::create());
    return duration;
}

float KQActionComposer::AddCollectSoilAction(Point from, Point to, int targetIndex,
                                             engine::Node* parent) {
    // Bounded only from below, so unlike the other curved flights a long one is not cut short.
    const float duration = std::max(Distance(from, to) * 0.0009f / m_fOriginX, 0.2f);
    // Must come before the flight's own delays are added: GetDuration still gives the time at
    // which the flight begins. Only the trail travels; the node itself stays where it is, credits
    // the goal at the end of the flight and is removed 2 s later.
    FlyTrail(from, parent, GetDuration(), duration,
             {from + Point{-kBulge, 0}, to + Point{0, -100}, to});
    Move(engine::Show::create());
    Move(engine::Delay::create(duration));
    Move(KQHitTargetAction::create(targetIndex, 1));
    Move(engine::Delay::create(2));
    Move(engine::RemoveFromParent::create());
    Scale(engine::Delay::create(duration));
    return duration;
}

float KQActionComposer::AddHeroPointAction(Point from, Point to, engine::Node* parent, int moves) {
    constexpr float kFlight = 0.5f;
    FlyTrail(from, parent, GetDuration(), kFlight,
             {from + Point{0, -100}, to + Point{-100, 0}, to});
    // Queued ahead of the flight, so the move counter changes as the point sets off and not when
    // it arrives.
    Move(KQMoveChangeAction::create(moves));
    Move(engine::Show::create());
    Move(engine::Delay::create(kFlight));
    Move(engine::Delay::create(0.02f));
    Move(engine::RemoveFromParent::create());
    Scale(engine::Delay::create(kFlight));
    return kFlight;
}

// The view must not be null, which also binds AddDisappearAction and AddDisappearMergeAction.
// AddCollectTargetAction checks for a view before it calls this.
void KQActionComposer::PlayDisappearParticle(Point p, const std::shared_ptr<KQObjectView>& view) {
    QOR_REQUIRE(view != nullptr, "null object view");
    PlayDisappearBurst(p, view->GetObject()->GetType());
}

void KQActionComposer::PlayDisappearBurst(Point p, int objectType) {
    constexpr int kBurstZOrder = 70;
    engine::ParticleSystem* flash = AddPlayParticleAt(p, "gfx/Disappear.ccbi");
    flash->setZOrder(kBurstZOrder);
    const KQColor3B colour =
        KQViewManagerImpl::GetInstance()->GetConfig()->GetObjectColor(objectType);
    // Converts the colour bytes to the 0 to 1 range, 51 becoming 0.2, and keeps the alpha that the
    // particle file set.
    flash->setStartColor(
        {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, flash->startColor().a});

    // Loaded directly and not through AddPlayParticleAt, because the parent depends on what kind
    // of system the file yields. One that does not bounce is played under the particle parent at
    // p, at scale 1.5.
    engine::ParticleSystem* sparks =
        KQParticleMan::LoadParticle("gfx/xingxingxiaochu.ccbi", nullptr, p, true);
    sparks->setZOrder(kBurstZOrder);
    sparks->setScale(1.5f);
    auto* debris = dynamic_cast<KQParticleBounce*>(sparks);
    if (!debris) {
        AddPlayParticle(m_pParticleParent, sparks);
        return;
    }
    // On the scene, so that the debris falls to the bottom of the screen, not of the board.
    debris->setPosition(m_pParticleParent ? m_pParticleParent->toWorld(p) : p);
    // Replaces the 1.5 set above, which thus holds only for sparks that do not bounce.
    debris->setScale(0.5f);
    AddPlayParticle(engine::Director::shared().runningScene(), debris);
    debris->SoundFirstBounce("debris_falling", 0.5f);
}
