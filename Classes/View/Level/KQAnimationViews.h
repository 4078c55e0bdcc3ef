#pragma once
// The level presentation on the views of the level screen: the state machine of KQAnimation
// with its view operations played on the board view and its cell and object views. Every
// playback keeps each cell view holding the object view of the model's object on that cell
// once the step has played, and raises m_fTimer to the longest animation it started. The view
// manager creates this one.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "engine/math/Color.h"

namespace engine {
class Node;
struct Point;
struct Size;
}  // namespace engine

class KQAnimActionData;
class KQAnimActionHelper;
class KQCellView;
class KQObjectView;

class KQAnimationViews : public KQAnimation {
public:
    // The board view, then the item bar and the goal display built for the level.
    bool StartLevel(std::shared_ptr<KQLevelRuntime> level) override;
    // The goal display refreshed; the timer waits at least as long as its animation needs.
    void UpdateTargetData() override;
    // The goal display hears every state entry (its guide character).
    void OnAnimationStateChanged(KQLEVEL_ANIM_STATE state) override;
    void HideGameUI() override;
    void ShowGameUI() override;
    // The level's phases: the intro with the board's entrance, the goal preview and the
    // objects' flash after it, hero mode, its points flying from the move counter into line
    // specials, and the outro with the board's exit.
    void LevelStart() override;
    void ShowTarget() override;
    void EnterHeroMode() override;
    void HeroModePoint() override;
    void EndLevel() override;
    // "move_change" of a hero point's script: the progress group shows "move" moves left.
    void CallbackMoveChange(const std::map<std::string, float>& values);
    // Flashes the view's root in the colour after the delay (the sound, when named, as the
    // flash starts); the flash's length.
    static float FlashObject(const KQObjectView& view, float delay, engine::Color3B colour,
                             const char* sound = nullptr);
    void SetCanOperate(bool canOperate) override;
    void ResetObjects() override;
    void ResetObjectColours() override;
    // The object raised and pressed (its "release" script and its blink) or put back;
    // whether the cell has an object view.
    bool PressObject(int32_t cell) override;
    bool ReleaseObject(int32_t cell) override;
    int32_t SwitchObject(int32_t a, int32_t b) override;
    float PlaySwitch(int32_t a, int32_t b, int32_t result) override;

    // Cascade playback: impacts, erasing, merging, moving and new objects.
    void ShowImpact() override;
    void DisapperObjects() override;
    // A star from start to end (content units) after the delay that flashes the view's object
    // as it lands; the delay + 0.9 s.
    float AddScoreEffect(float delay, engine::Point start, engine::Point end,
                         const std::shared_ptr<KQObjectView>& view);
    void DisappearErase(const KQOBJECTS_ERASED& set, int32_t index);
    void DisappearMerge(const KQOBJECTS_ERASED& set);
    // Erases the view's object from cell L on the sequence (which holds its delay so far); the
    // sequence runs on the view's root. Whether the object flies into the goal display: a
    // piece of a goal that is not angry does, with the extra count added to its own.
    bool EraseObject(const std::shared_ptr<KQObjectView>& view,
                     const std::shared_ptr<KQObject>& object, int32_t cell,
                     KQAnimActionHelper& sequence, int32_t extra, bool soil, bool remove);
    // A climber's view flies from the cell into the goal of the index, counting count there,
    // exactly as a collected piece ("null object" without a view).
    void DoEraseClimber(const std::shared_ptr<KQObjectView>& view, int32_t cell, int target,
                        KQAnimActionHelper& sequence, int count);
    // The view flies into the object type's plain goal, else its climber goal, with count + its
    // own count; a piece of both goals sends a copy of itself to the climber goal after the
    // delay. Whether any goal took it.
    bool EraseClimber(const std::shared_ptr<KQObjectView>& view,
                      const std::shared_ptr<KQObject>& object, int32_t cell,
                      KQAnimActionHelper& sequence, int count, float delay);
    // Shows the bonus labels of the board and pumps each scored piece (not for a row erase).
    void ModifyScore(const KQOBJECTS_SCORE_MODIFIED& records, float delay) override;
    // The scored pieces of a row erase (first record of kind 2) pump as the roller reaches
    // their column; waits 0.5 s more.
    void ModifyScoreByErasingRow(const KQOBJECTS_SCORE_MODIFIED& records);
    void MoveObject(float delay);
    // "*count" over the goals at the board point, for a count of 3 or more.
    void AddScoreLabel(int count, engine::Point point);
    // Successive collect flights bend to alternate sides (tests start them afresh).
    static void ResetCollectFlightsForTests() { s_bCollectFlightFlipped = false; }
    // The squash (vertical) or skew of the view's holder after the delay, on the timing of its
    // object type's element entry (nothing without one); flip reverses it.
    void SoftShakeObject(float delay, float duration, float amplitude,
                         const std::shared_ptr<KQObjectView>& view, engine::Point point,
                         bool vertical, bool flip);
    // The climber variable rule: "enter0" is "climber_warn0" for a warned climber, the name
    // for any other climber and empty for other objects; nothing without data or object.
    static void SetObjectEnter0ForAnimActionHelper(KQAnimActionData* data,
                                                   const std::shared_ptr<KQObject>& object,
                                                   bool warn, const std::string& name);
    void NewGenObjects(float delay, const KQOBJECTS_NEW_GENERATED& records) override;
    void DropObjects() override;
    void ConveyObjects() override;
    void Shuffle() override;

    // Boosters: the bar deselects before the use; the cursor, dimming and running sparkles of
    // a selection; each booster's node and sound; the bar's refresh and move hints.
    void UseItem(int32_t cell, std::shared_ptr<KQItem> item) override;
    void ShowItemSelection(bool selected) override;
    void PlayItemEffect(const KQItemUseResult& result, int32_t cell) override;
    void UpdateItemBar() override;
    void HintUseItem() override;
    void HintFiveMoves() override;
    void HintNotEnoughMoves() override;
    // Waiting: the hint of one possible move (none during a tutorial), one idle animation.
    void ShowHint() override;
    void ShowRest() override;
    // "Cool", "Great" or "Perfect" above 15, 25 and 35 pieces collected; the count back to 0.
    void ShowPraise() override;
    // Special boards: electrode bolts (each list read as pairs of cells, a pair of zero
    // length ending its list), squirt guns (their longest shot), soil flying into its goal,
    // ice melting and grass growing, state changes (kind 0) and angry changes (kind 1).
    void PlayLightningAnimation() override;
    void PlayLightningAction(const std::vector<KQCELLINDEX>& cells, bool vertical);
    // Four clamps fly from an erased clamp bag to the goal display's clamp counter, 0.1 s
    // apart, each counting on arrival; in the stash step they fly down to the clamp boxes'
    // cells and the counter starts again.
    void PlayClampsFlyUpAnimation(const KQOBJECTS_ERASED& set);
    void PlayClampsFlyDownAnimation() override;
    float PlaySquirtGunAnimation() override;
    // The stash step's climbers, after what the step played before them: those leaving the
    // board climb out into the goal display, the chains climb one cell, and new climbers come
    // up from below their generators.
    void PlayClimberAnimation() override;
    void EraseSoilCell(const std::shared_ptr<KQCellView>& cellView, float delay,
                       engine::Point point);
    // The soil's trail from start to end under the parent after the delay; its flight time.
    float EraseSoilCellParticle(engine::Point start, engine::Point end, engine::Node* parent,
                                engine::Size size, float delay);
    void ModifyCell();
    void ModifyState(float delay, const KQOBJECTS_STATE_MODIFIED& records);
    void ModifyAngry(float delay, const KQOBJECTS_STATE_MODIFIED& records);
    // "hit_target" of a piece's script: the goal "target" gains "count" (1 when not given).
    void CallbackHitTarget(const std::map<std::string, float>& values);
    // "play_bounce_disappear_particle" of the disappear scripts: debris at the board point
    // ("bounce_startx", "bounce_starty") falls on the running scene, its first bounce heard.
    void CallbackBounceParticle(const std::map<std::string, float>& values);

private:
    // The touch feedback at the z order, with the blink when pressed.
    bool Touch(int32_t cell, int z, bool pressed);
    // A booster's node (scale 2) on the cell's centre playing "Appear"; its length.
    float AddItemNode(const char* file, int32_t cell);
    // The row eraser travelling along the cell's row.
    void PlayRowEraser(int32_t cell);
    // One erased set's impact after the angry phase, offset by the sets before it.
    void ShowImpactOf(const KQOBJECTS_ERASED& set, float angry, float offset);
    // A super boom's blast at the set's shape centre after the delay: the particle, its sound
    // and the board view's quake.
    void ShowBlast(const KQOBJECTS_ERASED& set, float delay);
    void PlayClimbersOut(const std::map<KQCELLINDEX, std::shared_ptr<KQObject>>& out, float wait);
    void PlayClimbs(const KQOBJECTS_MOVED_CYCLE& chains, float wait);
    void PlayNewClimbers(const std::map<KQCELLINDEX, std::shared_ptr<KQObject>>& climbers,
                         float wait);
    // The wands of a point impact, one from the centre to each cell it hits.
    void ShowWandImpact(const KQOBJECT_IMPACT& impact, float angry, float offset);
    // The cross of a line impact, and a score effect to each cell it hits.
    void ShowCrossImpact(const KQOBJECT_IMPACT& impact, const char* file, float angry,
                         float offset);
    engine::Point Center(int32_t cell) const;
    // The scene file telling that the board has no move, at the start of a shuffle.
    void ShowNoMoveNotice();
    // The erase burst's variables of the view's object at the cell: its particle parent,
    // colour and place, and the bouncing debris when the debris template bounces.
    void SetDisappearParticleVars(KQAnimActionData& data, const KQObjectView& view, int32_t cell);
    // The view's root leaves the board for the goal group's back layer and flies to the goal,
    // which counts count on its arrival.
    void FlyIntoGoalDisplay(const std::shared_ptr<KQObjectView>& view, int32_t cell,
                            KQAnimActionHelper& sequence, int target, int count);

    static bool s_bCollectFlightFlipped;
    // Raises the countdown to the length (never below 0).
    void Raise(float seconds);
};
