#pragma once
// The level presentation: an 18-state machine between the level being played and the views of
// the level screen. It decides when touches count, asks the level for each step of a move or a
// booster, has every phase of the step played and waits for it on one countdown (m_fTimer),
// and hands the end of the level back to the view manager.
//
// The machine is built here, beside the level; what it plays on the views is its view
// operations below, virtual and doing nothing in this class (no views, nothing to wait for).
// The view's KQAnimationViews overrides them with the playback on the board, cell and object
// views, the goal display and the item bar, so the puzzle side never sees a view class.
//
//   animation->StartLevel(level);
//   animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
//   animation->Update(1.0f / 60);  // once per frame, from the runtime

#include <cstdint>
#include <functional>
#include <memory>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "libQorSDK/core/internal/QorEventListener.h"

class ISyncUserDataLayer;
class KQGameConfig;
class KQItem;
struct KQItemUseResult;
class KQItemLayer;
class KQLevelRuntime;
class KQMapLayer;
class KQSwitchSceneHintLayer;
class KQTargetLayer;
class QorEvent;
namespace engine {
class Node;
}

enum KQLEVEL_ANIM_STATE : int32_t {
    KQ_ANIM_STATE_NONE = 0,
    KQ_ANIM_STATE_PREPARE_INPUT = 1,
    KQ_ANIM_STATE_WAIT_INPUT = 2,
    KQ_ANIM_STATE_LEVEL_START = 3,
    KQ_ANIM_STATE_SWITCH = 4,
    KQ_ANIM_STATE_NEW_ROUND = 5,
    KQ_ANIM_STATE_STASH = 6,
    KQ_ANIM_STATE_IMPACT = 7,
    KQ_ANIM_STATE_DISAPPEAR = 8,
    KQ_ANIM_STATE_DROP = 9,
    KQ_ANIM_STATE_SHUFFLE = 10,
    KQ_ANIM_STATE_ITEM_USED = 11,
    KQ_ANIM_STATE_ITEM_SELECTED = 12,
    KQ_ANIM_STATE_LEVEL_END = 13,
    KQ_ANIM_STATE_SHOW_TARGET = 14,
    KQ_ANIM_STATE_ENTER_HERO_MODE = 15,
    KQ_ANIM_STATE_HERO_POINT = 16,
    KQ_ANIM_STATE_CLIMBER_OUT = 17,
};

class KQAnimation : public QorEventListener, public std::enable_shared_from_this<KQAnimation> {
public:
    using StateCallback = std::function<void(KQLEVEL_ANIM_STATE state)>;

    KQAnimation() = default;
    ~KQAnimation() override;

    // The game scene sets these when it is built and clears them when it is left (not owned).
    KQMapLayer* m_pMapLayer = nullptr;
    KQTargetLayer* m_pTargetLayer = nullptr;
    KQItemLayer* m_pItemLayer = nullptr;
    ISyncUserDataLayer* m_pSyncUserDataLayer = nullptr;
    KQSwitchSceneHintLayer* m_pSwitchSceneHintLayer = nullptr;
    // The last swap was accepted by the level: state 4 goes on to 5, else back to 2.
    bool m_bSwitchAccepted = false;
    // Seconds left of the current timed state; every playback raises it to the longest
    // animation it started.
    float m_fTimer = 0;
    // Seconds in state 2 since the last hint, and until the next idle animation.
    float m_fIdleTime = 0;
    float m_fRestTimer = 0;
    // Target pieces collected during the move (the praise reads and resets it).
    int32_t m_iComboCount = 0;
    // Hero mode was announced: the next input preparation plays the hero points.
    bool m_bHeroPointsPending = false;
    // Erasing cascades of the current move or booster use.
    int32_t m_iCascadeCount = 0;
    KQLEVEL_ANIM_STATE m_eState = KQ_ANIM_STATE_NONE;
    // The step being played; empty between moves.
    std::shared_ptr<KQCellMapStablizeStep> m_pCurStep;
    // The item cursor, made by the view at the first level start.
    engine::Node* m_pUseItemCursor = nullptr;
    StateCallback m_fnStateCallback;
    std::shared_ptr<KQGameConfig> m_pGameConfig;
    // Clamps collected into the goal display since the last stash step.
    int32_t m_iClampCount = 0;

    // Keeps the configuration (null is fatal: "Invalid input") and listens for a bought
    // climber rescue (game event 9) and five bought moves (10); true.
    bool Initialize(std::shared_ptr<KQGameConfig> config);
    // Makes the level the one shown and builds its views; false, logged, when they cannot
    // be built (the caller enters state 3 regardless).
    virtual bool StartLevel(std::shared_ptr<KQLevelRuntime> level);
    // The per-frame tick: nothing while a dialog is on top of the scene; else the state's
    // countdown or idle time, the item bar, and the level's clock.
    virtual void Update(float seconds);
    // Sets the state and runs its entry work; above 17 is fatal ("Invalid state").
    void EnterState(KQLEVEL_ANIM_STATE state);
    // Sets the state number only (the archive choice and the log-out take over with 0).
    virtual void setState(KQLEVEL_ANIM_STATE state);
    KQLEVEL_ANIM_STATE getState() const { return m_eState; }
    // The successor of a timed state whose countdown ran out; fatal ("Unexpected state!") for
    // the untimed states 0, 2, 12 and 17.
    void ChangeState();
    void SetStateCallback(StateCallback callback) { m_fnStateCallback = std::move(callback); }

    // The level being shown; null while none.
    void SetLevelRuntime(std::shared_ptr<KQLevelRuntime> level) { m_pLevel = std::move(level); }
    const std::shared_ptr<KQLevelRuntime>& GetLevelRuntime() const { return m_pLevel; }

    // Swaps the cells given as column + 8 × row (A touched, B its neighbour): 0 swapped,
    // 1 nothing happened (no level, no views, not a pair), 2 rejected and swapped back.
    // Anything but 1 plays the swap and enters state 4.
    virtual int32_t SwitchObject(int32_t a, int32_t b);
    // Touch feedback on the object of a cell; whether the cell has an object view.
    virtual bool PressObject(int32_t cell);
    virtual bool ReleaseObject(int32_t cell);
    // The item bar selects (an item) or deselects (null) a booster: state 12 or 2.
    void SelectItem(int32_t index, const std::shared_ptr<KQItem>& item);
    // Uses the booster on the cell; its step plays from state 11. A failed use only logs.
    virtual void UseItem(int32_t cell, std::shared_ptr<KQItem> item);
    // Game event 9: the bought rescue's step plays from state 11.
    void OnEraseClimbersInDanger(const QorEvent& event);
    // Forgets the views of the scene being replaced; state 0 without entry work.
    void OnSwitchLogout();
    void CheckObjectConsistent() {}

    ISyncUserDataLayer* GetSyncUserDataLayer() const { return m_pSyncUserDataLayer; }
    void SetSyncUserDataLayer(ISyncUserDataLayer* layer) { m_pSyncUserDataLayer = layer; }
    KQSwitchSceneHintLayer* GetSwitchSceneHintLayer() const { return m_pSwitchSceneHintLayer; }
    void SetSwitchSceneHintLayer(KQSwitchSceneHintLayer* layer) { m_pSwitchSceneHintLayer = layer; }

    // --- The view operations: each plays on the views and raises m_fTimer to what it started.
    // Input on the board view and the item bar.
    virtual void SetCanOperate(bool canOperate);
    // The goal display, the board view and the item bar hidden or shown, in that order.
    virtual void HideGameUI();
    virtual void ShowGameUI();
    // Every object view back on its cell centre, visible, neutral, unrotated, unscaled.
    virtual void ResetObjects();
    // The swap's scripted actions and shakes for the level's answer (0 or 2); its length.
    virtual float PlaySwitch(int32_t a, int32_t b, int32_t result);
    // The booster's own effect and sound before its step plays (state 11).
    virtual void PlayItemEffect(const KQItemUseResult& result, int32_t cell);
    // The item selection's cursor, dimmed background and border sparkles, on or off.
    virtual void ShowItemSelection(bool selected);
    // The rescue's node; the state's wait (half its "Appear" length).
    virtual float PlayEraseClimbers();
    // The goal display's refresh and its state notice; the item bar's per-frame update.
    virtual void UpdateTargetData();
    virtual void OnAnimationStateChanged(KQLEVEL_ANIM_STATE state);
    virtual void UpdateItemBar();
    // Object views back to the neutral colour, and the item bar's move hints.
    virtual void ResetObjectColours();
    virtual void HintUseItem();
    virtual void HintFiveMoves();
    virtual void HintNotEnoughMoves();
    // Phases of the level: intro, goal preview, hero mode, hero points, outro.
    virtual void LevelStart();
    virtual void ShowTarget();
    virtual void EnterHeroMode();
    virtual void HeroModePoint();
    virtual void EndLevel();
    // Phases of a step: impacts (7), erasing with moves and new objects (8), drops (9),
    // shuffle (10), the stash step's conveyors, lightning, clamps and climbers (6).
    virtual void ShowImpact();
    virtual void DisapperObjects();
    virtual void DropObjects();
    virtual void Shuffle();
    virtual void ConveyObjects();
    virtual void PlayLightningAnimation();
    virtual void PlayClampsFlyDownAnimation();
    virtual void PlayClimberAnimation();
    // The end step's praise, squirt guns (their longest duration), score changes and new
    // objects.
    virtual void ShowPraise();
    virtual float PlaySquirtGunAnimation();
    virtual void ModifyScore(const KQOBJECTS_SCORE_MODIFIED& records, float delay);
    virtual void NewGenObjects(float delay, const KQOBJECTS_NEW_GENERATED& records);
    // Waiting in state 2: a hint, one idle animation.
    virtual void ShowHint();
    virtual void ShowRest();

protected:
    // Whether the running scene has a dialog on top of its stack.
    virtual bool IsDialogOnTop() const;

private:
    void NewRound();
    void PrepareInput();

    std::shared_ptr<KQLevelRuntime> m_pLevel;
};
