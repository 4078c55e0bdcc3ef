#pragma once
// Builds one node's hand-tuned effect from two parallel tracks of engine actions, a movement
// track and a scale track, and starts both on the node at once under tag 111. The rest scale
// (ox, oy) starts as the object scale; particles started through the composer go under the
// particle parent. The timings of the operations by style follow the build's object
// animation style. Durations in seconds, distances in the node's parent units. Render thread
// only.
//
//   KQActionComposer composer;
//   composer.AddDropDownAction(from, to, true);
//   composer.AddDropDownStopAction(view, to, true);
//   composer.Apply(objectNode, true);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/math/Geometry.h"

namespace engine {
class Action;
class Node;
class ParticleSystem;
}  // namespace engine

class KQCallFuncAction;
class KQObjectView;

class KQActionComposer {
public:
    KQActionComposer();

    void SetOriginScale(float x, float y);
    void SetParent(engine::Node* node) { m_pParticleParent = node; }
    // The longer of the two tracks' sums of durations.
    float GetDuration() const;
    // With reset: stops the node's tag-111 action and clears its rotation and skew first.
    void Apply(engine::Node* node, bool reset) const;

    void AddDelayAction(float duration);
    void AddEngineAction(engine::Action* action);
    void AddMoveToAction(float duration, engine::Point position);
    void AddMoveInAction(engine::Point from, engine::Point to, float duration);
    void AddMoveOutAction(engine::Point from, engine::Point to, float duration);
    void AddAppearAction(engine::Point position);
    void AddUnvisibleAction();
    void AddCallFunctionAction(std::function<void(KQCallFuncAction*)> function);
    // A call of the member function on the target (not retained) with the argument.
    template <typename Target, typename Argument>
    void AddFuncAction(Target* target, void (Target::*function)(Argument), Argument argument) {
        AddCallFunctionAction(
            [target, function, argument](KQCallFuncAction*) { (target->*function)(argument); });
    }
    void AddPlaySoundAction(const std::string& name, float minInterval);
    void AddPlayCCBAnimation(engine::Node* node, const std::string& timeline);
    void AddPlayParticle(engine::Node* node, engine::ParticleSystem* system);
    engine::ParticleSystem* AddPlayParticleAt(engine::Point position, const std::string& file);
    // Squashes about the pivot: the node's point p moves with the scale while the pivot stays.
    void AddScaleAtAction(float duration, engine::Point p, engine::Point pivot, float sx, float sy);

    // By style.
    void AddPressAction(engine::Point p);
    void AddReleaseAction(engine::Point p);
    void AddTargetHitAction(engine::Point p, engine::Point q);
    void AddFlashAction(float duration, int r, int g, int b);
    void AddSwitchSuccAction(engine::Point from, engine::Point to, bool primary);
    void AddSwitchFailAction(engine::Point from, engine::Point to, bool primary);
    // The landing of a drop; a view, when given, blinks ("zhayan") as it lands.
    void AddDropDownStopAction(const std::shared_ptr<KQObjectView>& view, engine::Point p,
                               bool strong);

    // Effects.
    void AddDropDownAction(engine::Point from, engine::Point to, bool squareRoot);
    void AddJumpAction(engine::Point p);
    void AddMoveObjectToAction(float duration, engine::Point from, engine::Point to);
    void AddDropIceAction(engine::Point p);
    float AddClampFlyUpAction(engine::Point from, engine::Point to);
    float AddClampFlyDownAction(engine::Point from, engine::Point to);
    void AddSimpleDisappearAction(engine::Point p);
    void AddQuakeAction(engine::Point p, float amplitude, float duration);
    void AddEnhanceAction(engine::Point p);
    void AddShakeAction(engine::Point p, float duration, float angle);
    void AddSoftHorizonShakeAction(float attack, float duration, engine::Point p, float skew,
                                   int n);
    void AddSoftVerticalShakeAction(float attack, float duration, engine::Point p, float strength,
                                    int n);
    void AddAppearJumpToAction(float duration, engine::Point from, engine::Point to);
    // The erase of the view's object at p: its burst, then, once the view's disappear
    // timeline has ended, a swell and a shrink to nothing and the node's removal.
    void AddDisappearAction(engine::Point p, const std::shared_ptr<KQObjectView>& view);
    // The erase of the view's object by a merge: its burst at from, then a swell on the way
    // to the merged object at to and the node's removal.
    void AddDisappearMergeAction(engine::Point from, engine::Point to,
                                 const std::shared_ptr<KQObjectView>& view);
    // The flight of a collected object to the goal display on a curve that bulges to the
    // other side each time; on arrival the goal gets count more. The view, when given, bursts
    // and plays its disappear timeline before the flight starts. The sprite (a flat picture
    // of the object), when given, vanishes where the flight starts. Returns the flight's
    // duration.
    float AddCollectTargetAction(engine::Point from, engine::Point to, int targetIndex, int count,
                                 const std::shared_ptr<KQObjectView>& view, engine::Node* sprite);
    // A clod of soil flying to the goal display with a trail of particles under the parent;
    // the goal gets one at its arrival. Returns the flight's duration.
    float AddCollectSoilAction(engine::Point from, engine::Point to, int targetIndex,
                               engine::Node* parent);
    // A hero point flying to the move counter with a trail under the parent; the counter shows
    // the moves at once. Returns the flight's duration, 0.5 s.
    float AddHeroPointAction(engine::Point from, engine::Point to, engine::Node* parent, int moves);
    // The erase burst of an object of the type: a flash in the type's colour under the particle
    // parent and sparks that bounce on the bottom of the screen, the first bounce heard.
    void PlayDisappearBurst(engine::Point p, int objectType);
    // The erase burst of the view's object.
    void PlayDisappearParticle(engine::Point p, const std::shared_ptr<KQObjectView>& view);

    // The side flags of the curved flights, false at start (tests).
    static void ResetSidesForTests();

private:
    void Move(engine::Action* action);
    void Scale(engine::Action* action);
    // Both tracks wait until the view's disappear timeline, started at the end of the longer
    // track, has ended.
    void WaitForDisappearTimeline(const std::shared_ptr<KQObjectView>& view);
    static float TrackDuration(const std::vector<engine::Rc<engine::Action>>& track);

    std::vector<engine::Rc<engine::Action>> m_vecMovement;
    std::vector<engine::Rc<engine::Action>> m_vecScale;
    float m_fOriginX;
    float m_fOriginY;
    engine::Node* m_pParticleParent;
};
