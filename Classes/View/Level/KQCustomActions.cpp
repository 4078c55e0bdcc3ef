/*
 * Instants do their whole work in one update call, while timed actions capture their starting
 * state in start and compute each step from it and the fraction t. Nothing is accumulated between
 * steps, so a skipped frame causes no drift and t = 1 gives the end state whatever came before. A
 * clone of a timed action does not carry over the captured state and must be started before it is
 * updated. Node, projector and billboard pointers are held raw and must outlive the action.
 */
#include "KQCustomActions.h"

#include <cmath>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/BillboardNodeRoot.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "Classes/View/Widgets/KQProjectorComp.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Below this the unstretched throw is taken to end at 0 on that axis.
constexpr float kNoThrow = 1e-6f;

// The running level's goal display, reached through the runtime's presentation; null, logged
// with the asking operation, while there is none.
KQTargetLayer* RunningGoalDisplay(const char* operation) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQAnimation> animation = runtime ? runtime->GetAnimation() : nullptr;
    if (!animation || !animation->m_pTargetLayer) {
        QorLog(2, "%s:%d, %s", operation, __LINE__, "No goal display");
        return nullptr;
    }
    return animation->m_pTargetLayer;
}

}  // namespace

KQDoNothing* KQDoNothing::create() {
    return autoreleased(new KQDoNothing());
}

KQSetZOrder* KQSetZOrder::create(int z) {
    return autoreleased(new KQSetZOrder(z));
}

void KQSetZOrder::update(float) {
    if (engine::Node* node = target()) {
        node->setZOrder(m_iZOrder);
    }
}

KQPlayCCBAnimation* KQPlayCCBAnimation::create(engine::Node* node, const std::string& name) {
    return autoreleased(new KQPlayCCBAnimation(node, name));
}

void KQPlayCCBAnimation::update(float) {
    PlayCCBAnimation(m_pNode, m_strName, 0);
}

KQPlayParticle::KQPlayParticle(engine::Node* node, engine::ParticleSystem* system)
    : m_pNode(node), m_pSystem(system) {}

KQPlayParticle* KQPlayParticle::create(engine::Node* node, engine::ParticleSystem* system) {
    return autoreleased(new KQPlayParticle(node, system));
}

// The clone shares the particle system instead of copying it, so once one of the two has attached
// it, the other finds a parent and does nothing.
KQPlayParticle* KQPlayParticle::clone() const {
    return create(m_pNode, GetParticle());
}

engine::ParticleSystem* KQPlayParticle::GetParticle() const {
    // The cast holds because m_pSystem is set only in the constructor, which takes a
    // ParticleSystem.
    return static_cast<engine::ParticleSystem*>(m_pSystem.get());
}

void KQPlayParticle::update(float) {
    engine::ParticleSystem* system = GetParticle();
    if (m_pNode && system && !system->parent()) {
        m_pNode->addChild(system, system->zOrder());
    }
}

KQObjectAnimation* KQObjectAnimation::create(std::shared_ptr<KQObjectView> view, KQAnimType type,
                                             float delay) {
    // Checked here because update uses the view without a test.
    QOR_REQUIRE(view != nullptr, "null object view");
    return autoreleased(new KQObjectAnimation(std::move(view), type, delay));
}

void KQObjectAnimation::update(float) {
    m_pView->PlayAnimation(m_eType, m_fDelay);
}

KQPlaySound* KQPlaySound::create(const std::string& name, float minInterval) {
    return autoreleased(new KQPlaySound(name, minInterval));
}

KQPlaySound::~KQPlaySound() {
    // The flag belongs to each copy, so a clone dropped before it runs plays the sound too.
    if (!m_bPlayed) {
        Play();
    }
}

void KQPlaySound::update(float) {
    Play();
}

void KQPlaySound::Play() {
    KQAudioManager::PlaySoundFile(m_strName.c_str(), m_fInterval);
    m_bPlayed = true;
}

KQCallFuncAction* KQCallFuncAction::create(Function function) {
    return autoreleased(new KQCallFuncAction(std::move(function)));
}

void KQCallFuncAction::update(float) {
    // Calling an empty std::function is an error, so an action without a function does nothing.
    if (m_fnCall) {
        m_fnCall(this);
    }
}

KQHitTargetAction* KQHitTargetAction::create(int targetIndex, int count) {
    return autoreleased(new KQHitTargetAction(targetIndex, count));
}

void KQHitTargetAction::update(float) {
    // Looked up when the action runs, so the action can be created before the display exists; with
    // no display the hit is logged and dropped.
    if (KQTargetLayer* display = RunningGoalDisplay("KQHitTargetAction")) {
        display->m_pTargetGroup->TargetCallback(TARGET_HIT_INFO::create(m_iTargetIndex, m_iCount));
    }
}

KQMoveChangeAction* KQMoveChangeAction::create(int count) {
    return autoreleased(new KQMoveChangeAction(count));
}

void KQMoveChangeAction::update(float) {
    if (KQTargetLayer* display = RunningGoalDisplay("KQMoveChangeAction")) {
        display->m_pProgressGroup->UpdateMove(0, m_iCount);
    }
}

KQGravityDrop::KQGravityDrop(float duration, engine::Point velocity, engine::Point halfGravity,
                             engine::Point endOffset)
    : TimedAction(duration),
      m_vVelocity(velocity),
      m_vHalfGravity(halfGravity),
      m_vEndOffset(endOffset) {}

KQGravityDrop* KQGravityDrop::create(float duration, engine::Point velocity,
                                     engine::Point gravity) {
    // For duration 0.4, velocity (1, 2.5) and gravity (0, -10), half is (0, -5) and end is (0, -5)
    // * 0.16 + (0.4, 1) = (0.4, 0.2). As this is the throw's own end, update scales by 1 and
    // leaves the curve unchanged.
    const engine::Point half = gravity * 0.5f;
    const engine::Point end = half * (duration * duration) + velocity * duration;
    return autoreleased(new KQGravityDrop(duration, velocity, half, end));
}

KQGravityDrop* KQGravityDrop::create(float duration, engine::Point velocity, engine::Point gravity,
                                     engine::Point endOffset) {
    return autoreleased(new KQGravityDrop(duration, velocity, gravity * 0.5f, endOffset));
}

KQGravityDrop* KQGravityDrop::clone() const {
    // Uses the constructor because m_vHalfGravity is already halved and create would halve it
    // again.
    return autoreleased(new KQGravityDrop(duration(), m_vVelocity, m_vHalfGravity, m_vEndOffset));
}

engine::Point KQGravityDrop::Throw(float seconds) const {
    return m_vHalfGravity * (seconds * seconds) + m_vVelocity * seconds;
}

void KQGravityDrop::start(engine::Node* target) {
    TimedAction::start(target);
    m_vStart = target->position();
}

void KQGravityDrop::update(float t) {
    engine::Node* node = target();
    if (!node) {
        return;
    }
    const engine::Point unstretched = Throw(duration());
    // With the same throw and an end offset of (0.8, 0.2), t = 0.5 gives Throw(0.2) = (0.2, 0.3).
    // x is scaled by 0.8 / 0.4 and y by 0.2 / 0.2, so the node stands at the start plus (0.4,
    // 0.3).
    const engine::Point now = Throw(t * duration());
    // Stretched per axis so the throw ends at the offset; an axis the throw does not leave
    // cannot be stretched, so it moves linearly.
    auto axis = [t](float end, float throwEnd, float throwNow) {
        return std::fabs(throwEnd) <= kNoThrow ? end * t : throwNow * (end / throwEnd);
    };
    node->setPosition(m_vStart + engine::Point{axis(m_vEndOffset.x, unstretched.x, now.x),
                                               axis(m_vEndOffset.y, unstretched.y, now.y)});
}

KQRoundAlong* KQRoundAlong::create(float duration, engine::Point centre, float sweep) {
    return autoreleased(new KQRoundAlong(duration, centre, sweep));
}

void KQRoundAlong::start(engine::Node* target) {
    TimedAction::start(target);
    const engine::Point offset = target->position() - m_vCentre;
    // An offset of (3, 4) gives radius 5 and an angle of about 0.93. A target exactly on the
    // centre gets radius 0 and stays there.
    m_fRadius = std::hypot(offset.x, offset.y);
    m_fStartAngle = std::atan2(offset.y, offset.x);
}

void KQRoundAlong::update(float t) {
    if (engine::Node* node = target()) {
        const float angle = m_fStartAngle + t * m_fSweep;
        node->setPosition(m_vCentre + engine::Point{std::cos(angle), std::sin(angle)} * m_fRadius);
    }
}

KQProjectRotate* KQProjectRotate::create(float duration, KQProjectorComp* projector, float angle) {
    // start and update dereference the projector unchecked, so a null one must stop here.
    if (!projector) {
        AbortWithError("KQProjectRotate: no projector");
    }
    return autoreleased(new KQProjectRotate(duration, projector, angle));
}

void KQProjectRotate::start(engine::Node* target) {
    TimedAction::start(target);
    // Read at the start and not at creation, so rotations run one after another continue from
    // where the last one ended.
    m_fStart = m_pProjector->m_fAngle;
}

void KQProjectRotate::update(float t) {
    m_pProjector->m_fAngle = m_fStart + t * (m_fEnd - m_fStart);
    m_pProjector->m_bDirty = true;
}

KQMoveBillboard* KQMoveBillboard::create(float duration, BillboardNode* record,
                                         engine::Point point) {
    if (!record) {
        AbortWithError("KQMoveBillboard: no billboard record");
    }
    return autoreleased(new KQMoveBillboard(duration, record, point));
}

void KQMoveBillboard::start(engine::Node* target) {
    TimedAction::start(target);
    m_vStart = m_pRecord->basePoint;
}

void KQMoveBillboard::update(float t) {
    m_pRecord->basePoint = m_vStart + (m_vEnd - m_vStart) * t;
}

// The casts drop the fraction, so (-3.7, 3.2) compares 3 with 3 and the tie goes to the vertical
// axis, giving (0, 1). The sign comes from the uncut value: (0.9, 0.2) compares 0 with 0 and still
// gives (0, 1). A zero vector gives (0, -1).
engine::Point GetMoveDirection(engine::Point vector) {
    const long x = std::labs(static_cast<long>(vector.x));
    const long y = std::labs(static_cast<long>(vector.y));
    if (y < x) {
        return {vector.x > 0 ? 1.0f : -1.0f, 0};
    }
    return {0, vector.y > 0 ? 1.0f : -1.0f};
}
