#pragma once
// The game's own engine actions, which the engine's stock set lacks: instants that do
// nothing, change a z order, play a timeline, a particle system or a sound, call a function,
// or report a hit or a move change to the running level's goal display; and interval actions
// for a ballistic drop, an orbit, a projector tilt and a billboard move. Each copies its own
// fields when cloned. Render thread only.
//
//   node->runAction(KQGravityDrop::create(0.4f, {1, 2.5f}, {0, -10}));

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Rc.h"
#include "engine/actions/InstantAction.h"
#include "engine/actions/TimedAction.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

class KQObjectView;
class KQProjectorComp;
struct BillboardNode;
enum KQAnimType : int32_t;

// The tag under which composed and scripted effects run on a node, so a new one replaces it.
inline constexpr int kEffectActionTag = 111;

class KQDoNothing : public engine::InstantAction {
public:
    static KQDoNothing* create();
    KQDoNothing* clone() const override { return create(); }
    engine::Action* reverse() const override { return create(); }
    void update(float) override {}
};

class KQSetZOrder : public engine::InstantAction {
public:
    static KQSetZOrder* create(int z);
    KQSetZOrder* clone() const override { return create(m_iZOrder); }
    void update(float t) override;

private:
    explicit KQSetZOrder(int z) : m_iZOrder(z) {}
    int m_iZOrder;
};

// Plays a timeline of a scene-file node with tween 0; the node is not retained.
class KQPlayCCBAnimation : public engine::InstantAction {
public:
    static KQPlayCCBAnimation* create(engine::Node* node, const std::string& name);
    KQPlayCCBAnimation* clone() const override { return create(m_pNode, m_strName); }
    void update(float t) override;

private:
    KQPlayCCBAnimation(engine::Node* node, std::string name)
        : m_pNode(node), m_strName(std::move(name)) {}
    engine::Node* m_pNode;
    std::string m_strName;
};

// Adds the (retained) particle system to the node unless the system has a parent already.
class KQPlayParticle : public engine::InstantAction {
public:
    static KQPlayParticle* create(engine::Node* node, engine::ParticleSystem* system);
    KQPlayParticle* clone() const override;
    void update(float t) override;
    engine::ParticleSystem* GetParticle() const;

private:
    KQPlayParticle(engine::Node* node, engine::ParticleSystem* system);
    engine::Node* m_pNode;
    engine::Rc<engine::Object> m_pSystem;
};

// Plays a sound effect; one destroyed before it ran plays then, so that a sound in an
// interrupted sequence is still heard.
class KQPlaySound : public engine::InstantAction {
public:
    static KQPlaySound* create(const std::string& name, float minInterval);
    ~KQPlaySound() override;
    KQPlaySound* clone() const override { return create(m_strName, m_fInterval); }
    void update(float t) override;

private:
    KQPlaySound(std::string name, float minInterval)
        : m_strName(std::move(name)), m_fInterval(minInterval) {}
    void Play();
    std::string m_strName;
    float m_fInterval;
    bool m_bPlayed = false;
};

// Asks the object view, kept alive by the action, to play an animation after the delay.
class KQObjectAnimation : public engine::InstantAction {
public:
    static KQObjectAnimation* create(std::shared_ptr<KQObjectView> view, KQAnimType type,
                                     float delay);
    KQObjectAnimation* clone() const override { return create(m_pView, m_eType, m_fDelay); }
    void update(float t) override;

private:
    KQObjectAnimation(std::shared_ptr<KQObjectView> view, KQAnimType type, float delay)
        : m_pView(std::move(view)), m_eType(type), m_fDelay(delay) {}
    std::shared_ptr<KQObjectView> m_pView;
    KQAnimType m_eType;
    float m_fDelay;
};

// Calls the function with the action itself.
class KQCallFuncAction : public engine::InstantAction {
public:
    using Function = std::function<void(KQCallFuncAction*)>;
    static KQCallFuncAction* create(Function function);
    KQCallFuncAction* clone() const override { return create(m_fnCall); }
    void update(float t) override;

private:
    explicit KQCallFuncAction(Function function) : m_fnCall(std::move(function)) {}
    Function m_fnCall;
};

// Tells the goal group of the running level's goal display that a goal got count more.
class KQHitTargetAction : public engine::InstantAction {
public:
    static KQHitTargetAction* create(int targetIndex, int count);
    KQHitTargetAction* clone() const override { return create(m_iTargetIndex, m_iCount); }
    void update(float t) override;

private:
    KQHitTargetAction(int targetIndex, int count) : m_iTargetIndex(targetIndex), m_iCount(count) {}
    int m_iTargetIndex;
    int m_iCount;
};

// Shows the count as the moves left on the progress group of the same goal display, at once.
class KQMoveChangeAction : public engine::InstantAction {
public:
    static KQMoveChangeAction* create(int count);
    KQMoveChangeAction* clone() const override { return create(m_iCount); }
    void update(float t) override;

private:
    explicit KQMoveChangeAction(int count) : m_iCount(count) {}
    int m_iCount;
};

// A throw from the start under gravity, stretched per axis to end exactly at start + end
// offset; on an axis where the unstretched throw ends at 0 the move is linear to the offset.
class KQGravityDrop : public engine::TimedAction {
public:
    static KQGravityDrop* create(float duration, engine::Point velocity, engine::Point gravity);
    static KQGravityDrop* create(float duration, engine::Point velocity, engine::Point gravity,
                                 engine::Point endOffset);
    KQGravityDrop* clone() const override;
    void start(engine::Node* target) override;
    void update(float t) override;

private:
    KQGravityDrop(float duration, engine::Point velocity, engine::Point halfGravity,
                  engine::Point endOffset);
    engine::Point Throw(float seconds) const;
    engine::Point m_vVelocity;
    engine::Point m_vHalfGravity;
    engine::Point m_vEndOffset;
    engine::Point m_vStart;
};

// Moves the target along a circular arc about the centre, starting where it is; sweep in
// radians, counter-clockwise for positive values.
class KQRoundAlong : public engine::TimedAction {
public:
    static KQRoundAlong* create(float duration, engine::Point centre, float sweep);
    KQRoundAlong* clone() const override { return create(duration(), m_vCentre, m_fSweep); }
    engine::Action* reverse() const override { return create(duration(), m_vCentre, -m_fSweep); }
    void start(engine::Node* target) override;
    void update(float t) override;

private:
    KQRoundAlong(float duration, engine::Point centre, float sweep)
        : TimedAction(duration), m_vCentre(centre), m_fSweep(sweep) {}
    engine::Point m_vCentre;
    float m_fSweep;
    float m_fRadius = 0;
    float m_fStartAngle = 0;
};

// Turns the projector's tilt linearly from its angle at the start to the angle (radians),
// marking it for a new matrix every step; the node it runs on is not touched.
class KQProjectRotate : public engine::TimedAction {
public:
    static KQProjectRotate* create(float duration, KQProjectorComp* projector, float angle);
    KQProjectRotate* clone() const override { return create(duration(), m_pProjector, m_fEnd); }
    void start(engine::Node* target) override;
    void update(float t) override;

private:
    KQProjectRotate(float duration, KQProjectorComp* projector, float angle)
        : TimedAction(duration), m_pProjector(projector), m_fEnd(angle) {}
    KQProjectorComp* m_pProjector;  // not owned
    float m_fStart = 0;
    float m_fEnd;
};

// Moves a billboard's unprojected base point linearly from where it is at the start to the
// point; the node it runs on is not touched.
class KQMoveBillboard : public engine::TimedAction {
public:
    static KQMoveBillboard* create(float duration, BillboardNode* record, engine::Point point);
    KQMoveBillboard* clone() const override { return create(duration(), m_pRecord, m_vEnd); }
    void start(engine::Node* target) override;
    void update(float t) override;

private:
    KQMoveBillboard(float duration, BillboardNode* record, engine::Point point)
        : TimedAction(duration), m_pRecord(record), m_vEnd(point) {}
    BillboardNode* m_pRecord;  // not owned
    engine::Point m_vStart;
    engine::Point m_vEnd;
};

// The unit axis of the vector's dominant direction, judged on the integer parts: (±1, 0)
// when |y| < |x|, else (0, ±1).
engine::Point GetMoveDirection(engine::Point vector);
