/*
 * Drives the phases of a level with a state machine. Update counts m_fTimer down and calls
 * ChangeState, which picks the successor; EnterState then runs its entry work, which may itself
 * enter a further state. A move circles through NEW_ROUND, STASH, IMPACT, DISAPPEAR and DROP, with
 * m_pCurStep carrying the step being played, until NewRound gets no further step and goes to
 * PREPARE_INPUT. The view operations at the end are empty here, so the timed states pass without
 * waiting unless an override raises the timer.
 */
#include "KQAnimation.h"

#include <cstdlib>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Seconds of idleness in state 2 before a hint.
constexpr float kHintIdleSeconds = 6;

std::shared_ptr<KQViewManager> ViewManager() {
    return KQViewManager::GetInstance();
}

}  // namespace

KQAnimation::~KQAnimation() = default;

bool KQAnimation::Initialize(std::shared_ptr<KQGameConfig> config) {
    QOR_REQUIRE(config != nullptr, "Invalid input");
    m_pGameConfig = std::move(config);
    // Entering CLIMBER_OUT pauses the music, and either purchase resumes it here. The five-moves
    // handler leaves the state alone.
    ListenOnEvent(KQ_GAME_EVENT_BUY_ERASE_CLIMBERS, [this](const QorEvent& event) {
        OnEraseClimbersInDanger(event);
        KQAudioManager::ResumeMusic();
    });
    ListenOnEvent(KQ_GAME_EVENT_BUY_5_MOVES,
                  [](const QorEvent&) { KQAudioManager::ResumeMusic(); });
    return true;
}

bool KQAnimation::StartLevel(std::shared_ptr<KQLevelRuntime> level) {
    // The member is replaced before the test, so a null argument also drops the level shown until
    // then.
    m_pLevel = std::move(level);
    if (!m_pLevel) {
        QorLog(2, "%s, Failed to create map layer for level %d", "StartLevel", 0);
        return false;
    }
    return true;
}

bool KQAnimation::IsDialogOnTop() const {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    IGameScene* scene = runtime ? runtime->GetCurrentScene() : nullptr;
    return scene && scene->hasDialogOnTop();
}

void KQAnimation::Update(float seconds) {
    // A dialog freezes the whole tick: countdown, idle times, item bar and the level's own clock.
    if (IsDialogOnTop()) {
        return;
    }
    // The local copy keeps this level alive to the end of the tick, even if a state change below
    // replaces m_pLevel.
    const std::shared_ptr<KQLevelRuntime> level = m_pLevel;
    switch (m_eState) {
        case KQ_ANIM_STATE_NONE:
        case KQ_ANIM_STATE_ITEM_SELECTED:
            break;
        case KQ_ANIM_STATE_WAIT_INPUT:
            m_fRestTimer -= seconds;
            m_fIdleTime += seconds;
            // The limit itself does not count: with ticks of 0.5 seconds the sum is 6 at the 12th
            // tick, and the hint comes at the 13th.
            if (m_fIdleTime > kHintIdleSeconds) {
                m_fIdleTime = 0;
                ShowHint();
            }
            if (m_fRestTimer < 0) {
                // lrand48 gives 0 to 2^31 - 1, so the next wait lies between 0.05 and 2.05
                // seconds; a draw of 2^30 gives 0.5 * 2 + 0.05 = 1.05.
                m_fRestTimer = static_cast<float>(lrand48()) / 2147483648.0f * 2 + 0.05f;
                ShowRest();
            }
            // PREPARE_INPUT leads on to the report of the game's end in ChangeState.
            if (level && level->IsGameEnded()) {
                EnterState(KQ_ANIM_STATE_PREPARE_INPUT);
            }
            break;
        default:
            // A state that started no animation ends at the next tick, as 0 minus the frame time
            // is already below zero. The timer is set back to 0 before ChangeState, so that the
            // next state's entry work starts from zero and not from a negative rest.
            m_fTimer -= seconds;
            if (m_fTimer <= 0) {
                m_fTimer = 0;
                ChangeState();
            }
            break;
    }
    UpdateItemBar();
    if (level) {
        level->Update(seconds);
    }
}

void KQAnimation::setState(KQLEVEL_ANIM_STATE state) {
    m_eState = state;
}

void KQAnimation::EnterState(KQLEVEL_ANIM_STATE state) {
    // The bounds are the first and last values of the enum; a state added after CLIMBER_OUT needs
    // this check widened as well as a case below.
    if (state > KQ_ANIM_STATE_CLIMBER_OUT || state < KQ_ANIM_STATE_NONE) {
        QOR_FATAL("Invalid state");
    }
    // Set before the entry work, because that work may enter another state: NewRound goes on to
    // PREPARE_INPUT when no step is left. Assigning it afterwards would overwrite the newer state.
    m_eState = state;
    switch (state) {
        case KQ_ANIM_STATE_PREPARE_INPUT:
            // Without a step, the next NewRound asks the level for a fresh chain and does not
            // continue the finished one.
            m_pCurStep.reset();
            SetCanOperate(false);
            ResetObjects();
            PrepareInput();
            break;
        case KQ_ANIM_STATE_WAIT_INPUT:
            m_pCurStep.reset();
            SetCanOperate(true);
            ResetObjects();
            m_fIdleTime = 0;
            // Zero makes the first idle animation start at the first tick of waiting, while the
            // hint needs its full idle time.
            m_fRestTimer = 0;
            break;
        case KQ_ANIM_STATE_LEVEL_START:
            m_pCurStep.reset();
            m_iComboCount = 0;
            SetCanOperate(false);
            LevelStart();
            UpdateTargetData();
            break;
        case KQ_ANIM_STATE_SWITCH:
            m_pCurStep.reset();
            SetCanOperate(false);
            break;
        case KQ_ANIM_STATE_NEW_ROUND:
            SetCanOperate(false);
            ResetObjects();
            NewRound();
            break;
        case KQ_ANIM_STATE_STASH:
            // Steps of another type pass through this state without entry work. Input needs no
            // switching here, since NEW_ROUND, the state before it in ChangeState, has turned it
            // off.
            if (m_pCurStep && m_pCurStep->GetStepType() == KQSTABLIZE_STEP_TYPE_STASH) {
                ConveyObjects();
                PlayLightningAnimation();
                PlayClampsFlyDownAnimation();
                PlayClimberAnimation();
            }
            break;
        case KQ_ANIM_STATE_IMPACT:
            SetCanOperate(false);
            ResetObjects();
            ShowImpact();
            break;
        case KQ_ANIM_STATE_DISAPPEAR:
            SetCanOperate(false);
            ResetObjects();
            DisapperObjects();
            break;
        case KQ_ANIM_STATE_DROP:
            SetCanOperate(false);
            ResetObjects();
            DropObjects();
            break;
        case KQ_ANIM_STATE_SHUFFLE:
            SetCanOperate(false);
            ResetObjects();
            Shuffle();
            break;
        case KQ_ANIM_STATE_ITEM_SELECTED:
            m_pCurStep.reset();
            ResetObjects();
            SetCanOperate(true);
            break;
        case KQ_ANIM_STATE_LEVEL_END:
            m_pCurStep.reset();
            SetCanOperate(false);
            ResetObjects();
            EndLevel();
            break;
        case KQ_ANIM_STATE_SHOW_TARGET:
            m_pCurStep.reset();
            m_iComboCount = 0;
            SetCanOperate(false);
            ShowTarget();
            break;
        case KQ_ANIM_STATE_ENTER_HERO_MODE:
            SetCanOperate(false);
            EnterHeroMode();
            break;
        case KQ_ANIM_STATE_HERO_POINT:
            SetCanOperate(false);
            HeroModePoint();
            break;
        case KQ_ANIM_STATE_CLIMBER_OUT:
            m_pCurStep.reset();
            SetCanOperate(false);
            KQAudioManager::PauseMusic();
            break;
        case KQ_ANIM_STATE_NONE:
        case KQ_ANIM_STATE_ITEM_USED:
            SetCanOperate(false);
            break;
    }
    // When the entry work entered a further state, that inner call has already notified. The outer
    // state is then reported second, while m_eState holds the inner one.
    if (m_fnStateCallback) {
        m_fnStateCallback(state);
    }
    OnAnimationStateChanged(state);
}

void KQAnimation::ChangeState() {
    const std::shared_ptr<KQLevelRuntime> level = m_pLevel;
    switch (m_eState) {
        case KQ_ANIM_STATE_PREPARE_INPUT:
            m_pCurStep.reset();
            // This branch enters no state, so the end is reported again at a later tick unless the
            // state has moved on or a dialog holds the ticks back.
            if (level && (level->IsGameEnded() || level->IsShuffleFailed())) {
                if (const std::shared_ptr<KQViewManager> manager = ViewManager()) {
                    manager->OnGameEnd();
                }
            } else {
                EnterState(KQ_ANIM_STATE_WAIT_INPUT);
            }
            break;
        case KQ_ANIM_STATE_LEVEL_START:
            m_pCurStep.reset();
            EnterState(KQ_ANIM_STATE_SHOW_TARGET);
            break;
        case KQ_ANIM_STATE_SWITCH:
            EnterState(m_bSwitchAccepted ? KQ_ANIM_STATE_NEW_ROUND : KQ_ANIM_STATE_WAIT_INPUT);
            break;
        case KQ_ANIM_STATE_NEW_ROUND:
            EnterState(KQ_ANIM_STATE_STASH);
            break;
        case KQ_ANIM_STATE_STASH:
            // Tested after the stash playback and before the impacts. The state is entered first,
            // so the manager is called with CLIMBER_OUT already in place.
            if (level && level->IsClimberOut()) {
                EnterState(KQ_ANIM_STATE_CLIMBER_OUT);
                if (const std::shared_ptr<KQViewManager> manager = ViewManager()) {
                    manager->ClimberOut();
                }
            } else {
                EnterState(KQ_ANIM_STATE_IMPACT);
            }
            break;
        case KQ_ANIM_STATE_IMPACT:
            EnterState(KQ_ANIM_STATE_DISAPPEAR);
            break;
        case KQ_ANIM_STATE_DISAPPEAR:
            EnterState(KQ_ANIM_STATE_DROP);
            break;
        case KQ_ANIM_STATE_DROP:
        case KQ_ANIM_STATE_SHUFFLE:
            // m_pCurStep is kept, so that NewRound asks this step for the one that follows it.
            EnterState(KQ_ANIM_STATE_NEW_ROUND);
            break;
        case KQ_ANIM_STATE_ITEM_USED:
        case KQ_ANIM_STATE_HERO_POINT:
            // A step made by a booster or rescue is ready to play and joins the circle at IMPACT,
            // past NEW_ROUND and STASH. Without a step there is nothing to play and input opens
            // again.
            EnterState(m_pCurStep ? KQ_ANIM_STATE_IMPACT : KQ_ANIM_STATE_WAIT_INPUT);
            break;
        case KQ_ANIM_STATE_LEVEL_END:
            // The machine comes to rest before FinishLevel is called, so a state entered from
            // there is not overwritten here.
            EnterState(KQ_ANIM_STATE_NONE);
            SetCanOperate(false);
            if (const std::shared_ptr<KQViewManager> manager = ViewManager()) {
                manager->FinishLevel();
            }
            break;
        case KQ_ANIM_STATE_SHOW_TARGET:
            m_pCurStep.reset();
            EnterState(KQ_ANIM_STATE_NEW_ROUND);
            break;
        case KQ_ANIM_STATE_ENTER_HERO_MODE:
            m_pCurStep.reset();
            EnterState(KQ_ANIM_STATE_PREPARE_INPUT);
            break;
        case KQ_ANIM_STATE_NONE:
        case KQ_ANIM_STATE_WAIT_INPUT:
        case KQ_ANIM_STATE_ITEM_SELECTED:
        case KQ_ANIM_STATE_CLIMBER_OUT:
            QOR_FATAL("Unexpected state!");
    }
}

void KQAnimation::NewRound() {
    // Cleared so that the wait covers just the animations this round starts.
    m_fTimer = 0;
    // The first round of a chain takes its step from the level and restarts the cascade count.
    // Later rounds continue from the step before.
    if (m_pCurStep) {
        m_pCurStep = m_pCurStep->Stablize();
    } else {
        m_pCurStep = m_pLevel ? m_pLevel->Stablize() : nullptr;
        m_iCascadeCount = 0;
    }
    // No further step means that the board has settled.
    if (!m_pCurStep) {
        EnterState(KQ_ANIM_STATE_PREPARE_INPUT);
        return;
    }
    switch (m_pCurStep->GetStepType()) {
        case KQSTABLIZE_STEP_TYPE_SHUFFLE:
            // A shuffle is left out when the game has ended with its target met, or when no
            // shuffle succeeded. An ended game with an unmet target still shuffles.
            if (m_pLevel && m_pLevel->IsGameEnded() && m_pLevel->IsTargetFinished()) {
                EnterState(KQ_ANIM_STATE_PREPARE_INPUT);
            } else if (m_pLevel && m_pLevel->IsShuffleFailed()) {
                EnterState(KQ_ANIM_STATE_PREPARE_INPUT);
            } else {
                EnterState(KQ_ANIM_STATE_SHUFFLE);
            }
            break;
        case KQSTABLIZE_STEP_TYPE_END: {
            ShowPraise();
            UpdateTargetData();
            // The guns' length becomes the delay of the score changes, while the new objects below
            // start with delay 0.
            const float guns = PlaySquirtGunAnimation();
            // The records stay with the step; keep it while they play.
            const std::shared_ptr<KQCellMapStablizeStep> step = m_pCurStep;
            if (!step->GetObjectsScoreModifiedPostFill().empty()) {
                KQAudioManager::PlaySoundFile("grass+2", 0);
                ModifyScore(step->GetObjectsScoreModifiedPostFill(), guns);
            }
            NewGenObjects(0, step->GetObjectsNewGeneratedPostFill());
            break;
        }
        // Other steps start nothing here; they are kept and go on to STASH at the next tick.
        default:
            break;
    }
}

void KQAnimation::PrepareInput() {
    const std::shared_ptr<KQLevelRuntime> level = m_pLevel;
    // With the timer at 0 the next tick reaches ChangeState, which reports the end; hero mode and
    // hints are left out.
    if (level && level->IsGameEnded()) {
        m_fTimer = 0;
        return;
    }
    ResetObjectColours();
    // ENTER_HERO_MODE leads back to PREPARE_INPUT, so the flag has to be set by then, or hero mode
    // would be announced again.
    if (!m_bHeroPointsPending && level && level->IsInHeroMode()) {
        EnterState(KQ_ANIM_STATE_ENTER_HERO_MODE);
        return;
    }
    // Unlike the branch above, this one does not return, so the intro manager still hears of the
    // moves used.
    if (m_bHeroPointsPending) {
        EnterState(KQ_ANIM_STATE_HERO_POINT);
    }
    if (!level) {
        return;
    }
    // A level of 10 moves gets no hints; one of 11 gets them at 5 and at 4 left. The item hint
    // repeats if 5 is met again, the five-moves hint comes once per level.
    if (level->GetInitMoveCount() > 10 && !m_bHeroPointsPending) {
        if (level->GetLeftMoves() == 5) {
            HintUseItem();
            if (!level->IsFiveMovesHinted()) {
                level->SetFiveMovesHinted();
                HintFiveMoves();
            }
        }
        if (level->GetLeftMoves() == 4) {
            HintNotEnoughMoves();
        }
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (const std::shared_ptr<KQIntroManager> intro =
            runtime ? runtime->GetIntroManager() : nullptr) {
        intro->OnStepChanged(level->GetMoveUsed());
    }
}

void KQAnimation::OnSwitchLogout() {
    m_pMapLayer = nullptr;
    m_pUseItemCursor = nullptr;
    m_pTargetLayer = nullptr;
    m_pItemLayer = nullptr;
    m_pSyncUserDataLayer = nullptr;
    // EnterState would run SetCanOperate and the state notices after the views are forgotten. The
    // pointers are not owned, so clearing them is enough.
    setState(KQ_ANIM_STATE_NONE);
}

// Without views there is nothing to play and nothing to wait for.
void KQAnimation::SetCanOperate(bool) {}
void KQAnimation::HideGameUI() {}
void KQAnimation::ShowGameUI() {}
void KQAnimation::ResetObjects() {}
bool KQAnimation::PressObject(int32_t) {
    return false;
}
bool KQAnimation::ReleaseObject(int32_t) {
    return false;
}
// A length of 0 lets SWITCH end at the next tick.
float KQAnimation::PlaySwitch(int32_t, int32_t, int32_t) {
    return 0;
}
void KQAnimation::PlayItemEffect(const KQItemUseResult&, int32_t) {}
void KQAnimation::ShowItemSelection(bool) {}
float KQAnimation::PlayEraseClimbers() {
    return 0;
}
void KQAnimation::UpdateTargetData() {}
void KQAnimation::OnAnimationStateChanged(KQLEVEL_ANIM_STATE) {}
void KQAnimation::UpdateItemBar() {}
void KQAnimation::ResetObjectColours() {}
void KQAnimation::HintUseItem() {}
void KQAnimation::HintFiveMoves() {}
void KQAnimation::HintNotEnoughMoves() {}
void KQAnimation::LevelStart() {}
void KQAnimation::ShowTarget() {}
void KQAnimation::EnterHeroMode() {}
void KQAnimation::HeroModePoint() {}
void KQAnimation::EndLevel() {}
void KQAnimation::ShowImpact() {}
void KQAnimation::DisapperObjects() {}
void KQAnimation::DropObjects() {}
void KQAnimation::Shuffle() {}
void KQAnimation::ConveyObjects() {}
void KQAnimation::PlayLightningAnimation() {}
void KQAnimation::PlayClampsFlyDownAnimation() {}
void KQAnimation::PlayClimberAnimation() {}
void KQAnimation::ShowPraise() {}
// A length of 0 leaves the score changes of the end step without delay.
float KQAnimation::PlaySquirtGunAnimation() {
    return 0;
}
void KQAnimation::ModifyScore(const KQOBJECTS_SCORE_MODIFIED&, float) {}
void KQAnimation::NewGenObjects(float, const KQOBJECTS_NEW_GENERATED&) {}
void KQAnimation::ShowHint() {}
void KQAnimation::ShowRest() {}
