/*
 * Runs the level presentation's state machine frame by frame against real levels, with its view
 * operations replaced by recorders. The fixture builds and starts a level and hands it to the
 * animation; a test then enters a state or makes a swap, runs frames and compares the states told,
 * the phases played and the calls in the journal. Each phase raises a countdown to a length chosen
 * by the test, and the machine moves on when it has run out. The steps of a move are played one
 * after another through m_pCurStep, and input opens once none is left.
 */
#include "Classes/MatchKernel/Level/KQAnimation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace testing_support {
namespace {

// Frames of 1/64 s: exact in binary, so a phase of 0.25 s lasts exactly 16 frames.
constexpr float kFrame = 1.0f / 64;

// The presentation with its view operations recorded: each phase named is noted and raises
// the countdown to the length given for it.
class RecordedAnimation : public KQAnimation {
public:
    // Every recorded operation in order, with its arguments appended where the tests compare them.
    std::vector<std::string> calls;
    // The states as numbers: 1 prepare input, 2 wait for input, 3 level start, 4 switch, 5 new
    // round, 6 stash, 7 impact, 8 disappear, 9 drop, 10 shuffle, 11 item used, 14 show target, 15
    // enter hero mode, 16 hero point, 17 climber out.
    std::vector<int32_t> states;
    // Seconds by phase name. A phase that is not listed takes no time, and its state is left at
    // the next frame.
    std::map<std::string, float> lengths;
    float switchLength = 0;

    RecordedAnimation() {
        // The callback hears states entered through EnterState; setState changes the state without
        // it.
        SetStateCallback([this](KQLEVEL_ANIM_STATE state) { states.push_back(state); });
    }
    void Phase(const std::string& name) {
        calls.push_back(name);
        if (const auto found = lengths.find(name); found != lengths.end()) {
            // The larger value wins, so phases started by the same state run side by side: 0.125 s
            // and 0.5 s together last 0.5 s, not 0.625 s.
            m_fTimer = std::max(m_fTimer, found->second);
        }
    }
    // The calls named so, in order.
    long count(const std::string& name) const {
        // The whole text must match, arguments included, so a delay of 0 is counted as
        // "NewGenObjects 0.000000".
        return std::count(calls.begin(), calls.end(), name);
    }

    float PlaySwitch(int32_t a, int32_t b, int32_t result) override {
        calls.push_back("PlaySwitch " + std::to_string(a) + " " + std::to_string(b) + " " +
                        std::to_string(result));
        // The length is returned instead of put into the countdown here; the machine waits for it,
        // as 0.25 s giving 16 frames shows.
        return switchLength;
    }
    void PlayItemEffect(const KQItemUseResult& result, int32_t cell) override {
        calls.push_back("PlayItemEffect " + std::to_string(result.m_iItemType) + " " +
                        std::to_string(cell));
    }
    void ShowItemSelection(bool selected) override {
        calls.push_back(std::string("ShowItemSelection ") + (selected ? "on" : "off"));
    }
    float PlayEraseClimbers() override {
        Phase("PlayEraseClimbers");
        return 0.5f;
    }
    void SetCanOperate(bool on) override { canOperate = on; }
    void LevelStart() override { Phase("LevelStart"); }
    void ShowTarget() override { Phase("ShowTarget"); }
    void EnterHeroMode() override {
        Phase("EnterHeroMode");
        // The machine depends on this flag: the next preparation for input finds it raised and
        // goes on to the hero points.
        m_bHeroPointsPending = true;
    }
    void HeroModePoint() override {
        Phase("HeroModePoint");
        // Lowered when the points play, so that they are not pending any more at a later
        // preparation.
        m_bHeroPointsPending = false;
    }
    void EndLevel() override { Phase("EndLevel"); }
    void ShowImpact() override { Phase("ShowImpact"); }
    void DisapperObjects() override { Phase("DisapperObjects"); }
    void DropObjects() override { Phase("DropObjects"); }
    void Shuffle() override { Phase("Shuffle"); }
    void ConveyObjects() override { Phase("ConveyObjects"); }
    void PlayLightningAnimation() override { Phase("PlayLightningAnimation"); }
    void PlayClampsFlyDownAnimation() override { Phase("PlayClampsFlyDownAnimation"); }
    void PlayClimberAnimation() override { Phase("PlayClimberAnimation"); }
    void ShowPraise() override { Phase("ShowPraise"); }
    float PlaySquirtGunAnimation() override {
        Phase("PlaySquirtGunAnimation");
        // No time for the squirt guns, which is why the new objects are recorded with a delay of
        // 0.
        return 0;
    }
    void NewGenObjects(float delay, const KQOBJECTS_NEW_GENERATED&) override {
        Phase("NewGenObjects " + std::to_string(delay));
    }
    void UpdateTargetData() override { Phase("UpdateTargetData"); }
    void ShowHint() override { Phase("ShowHint"); }
    void ShowRest() override { Phase("ShowRest"); }
    void HintUseItem() override { Phase("HintUseItem"); }
    void HintFiveMoves() override { Phase("HintFiveMoves"); }
    void HintNotEnoughMoves() override { Phase("HintNotEnoughMoves"); }

    bool canOperate = false;
};

// A scene whose dialog stack the test fills.
class DialogScene : public IGameScene {
public:
    bool isGameScene() override { return true; }
    void updateWaitingLayer(float) override {}
    KQCCBDialog* tryPopup(const char*) override { return nullptr; }
    void pushDialogInParentOf(const char*, KQWorldMapLayerBase*) override {}
    bool autoTestTopDialog() override { return false; }
    KQCCBDialog* getTopDialog() const override { return nullptr; }
    // The dialog flag is what stops the presentation's update; the scene's other answers are
    // fixed.
    bool hasDialogOnTop() const override { return dialogShown; }
    bool dialogShown = false;
};

// A hand-built step whose next step is given.
class ChainedStep : public KQCellMapStablizeStep {
public:
    ChainedStep(KQSTABLIZE_STEP_TYPE kind, std::shared_ptr<KQCellMapStablizeStep> next)
        : KQCellMapStablizeStep(kind), m_pNext(std::move(next)) {}
    // Hands out the step given at construction and computes nothing on a board. A null next step
    // ends the chain.
    std::shared_ptr<KQCellMapStablizeStep> Stablize() override { return m_pNext; }

private:
    std::shared_ptr<KQCellMapStablizeStep> m_pNext;
};

class KQAnimationTest : public LevelRuntimeFixture {
protected:
    void SetUp() override {
        // The base comes first, since the runtime filled in below belongs to it.
        LevelRuntimeFixture::SetUp();
        KQViewManager::SetInstance(viewManager);
        runtime.currentScene = &scene;
        runtime.introManager = intro;
    }
    void TearDown() override {
        // Undone before the base is torn down. The runtime holds a bare pointer to the scene,
        // which is a member of this fixture and would otherwise outlive its use there.
        KQViewManager::SetInstance(nullptr);
        runtime.currentScene = nullptr;
        LevelRuntimeFixture::TearDown();
    }

    // A started plain level shown by the presentation.
    void startLevel(KQLevelData data = PlainLevel(6)) {
        initialise(data);
        // The level has to be started before the animation takes it over. No state is entered for
        // the test here; each one chooses where to begin.
        ASSERT_TRUE(level->StartGame(nullptr));
        ASSERT_TRUE(animation->StartLevel(level));
    }
    // Runs frames until the state is reached (at most the limit); the frames run.
    int runUntil(KQLEVEL_ANIM_STATE state, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            animation->Update(kFrame);
            // Looked at after the update, so at least one frame runs even if the state is already
            // current, and the frame that arrives is counted. With a length of 0.25 s the answer
            // is 16.
            if (animation->getState() == state) {
                return frame;
            }
        }
        // Reported without stopping the test, which goes on with the limit as its frame count.
        ADD_FAILURE() << "state " << state << " not reached in " << limit << " frames";
        return limit;
    }
    // The cells (column + 8 row) of a swap the level accepts.
    std::pair<int32_t, int32_t> possibleSwap() {
        const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
        EXPECT_NE(move.m_pObject, nullptr);
        const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
        // The row factor is 8 whatever the size of the board: column 3 in row 2 is cell 19, on a 6
        // by 6 board too.
        return {from.x + 8 * from.y, move.m_kDestIndex.x + 8 * move.m_kDestIndex.y};
    }

    // Shared by the view manager and the intro manager, so calls to either land in one list in the
    // order they came.
    std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
    std::shared_ptr<FakeViewManager> viewManager = std::make_shared<FakeViewManager>(journal);
    std::shared_ptr<FakeIntroManager> intro = std::make_shared<FakeIntroManager>(journal);
    DialogScene scene;
    std::shared_ptr<RecordedAnimation> animation = std::make_shared<RecordedAnimation>();
};

TEST_F(KQAnimationTest, SwitchesCellsGivenAsLinearNumbersThroughTheLevel) {
    // The plain presentation, without the recorder, to reach SwitchObject itself.
    KQAnimation bare;
    LogCapture log;
    // Results of a swap: 0 is accepted, 1 cannot be tried (here for want of a level), 2 was tried
    // but made no line.
    EXPECT_EQ(bare.SwitchObject(0, 1), 1);
    EXPECT_TRUE(log.contains("No level to switch objects in"));

    initialise(PlainLevel(6));
    ASSERT_TRUE(level->StartGame(nullptr));
    bare.SetLevelRuntime(level);
    const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
    ASSERT_NE(move.m_pObject, nullptr);
    const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
    const KQCELLINDEX to = move.m_kDestIndex;
    EXPECT_EQ(bare.SwitchObject(from.x + 8 * from.y, to.x + 8 * to.y), 0);
    EXPECT_EQ(level->GetMoveUsed(), 1);
}

TEST_F(KQAnimationTest, StateChangesReachTheCallbackAndTheTickReachesTheLevel) {
    KQAnimation bare;
    std::vector<int32_t> states;
    bare.SetStateCallback([&states](int32_t state) { states.push_back(state); });
    bare.EnterState(KQ_ANIM_STATE_LEVEL_START);
    bare.setState(KQ_ANIM_STATE_NONE);  // without its entry work: no callback
    EXPECT_EQ(states, std::vector<int32_t>{3});
    EXPECT_EQ(bare.getState(), 0);

    KQLevelData data = PlainLevel(4);
    // With mode 1 the level runs against its 30 seconds, so an update of 2 seconds must leave 28.
    data.m_iMode = 1;
    data.m_iSeconds = 30;
    initialise(data);
    ASSERT_TRUE(level->StartGame(nullptr));
    bare.SetLevelRuntime(level);
    bare.Update(2);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), 28);
}

// Intro, goal preview and the level's first step, each state for its phase's length.
TEST_F(KQAnimationTest, ALevelStartsThroughTheIntroAndTheGoalPreviewIntoTheFirstMove) {
    startLevel();
    // At 64 frames a second, 0.5 s and 0.25 s make the 32 and 16 frames expected below.
    animation->lengths = {{"LevelStart", 0.5f}, {"ShowTarget", 0.25f}};
    animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
    EXPECT_FALSE(animation->canOperate);
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_SHOW_TARGET), 32);
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_NEW_ROUND), 16);
    runUntil(KQ_ANIM_STATE_WAIT_INPUT);
    EXPECT_TRUE(animation->canOperate);
    // A step still held while waiting would be taken as the predecessor of the next move's first
    // step.
    EXPECT_EQ(animation->m_pCurStep, nullptr);
    EXPECT_EQ((std::vector<int32_t>(animation->states.begin(), animation->states.begin() + 3)),
              (std::vector<int32_t>{3, 14, 5}));
    // A state entered from another's entry work is told first: 5 finds no step and enters 1.
    EXPECT_EQ((std::vector<int32_t>(animation->states.end() - 3, animation->states.end())),
              (std::vector<int32_t>{1, 5, 2}));
    // The tutorial heard the move count before input opened.
    EXPECT_EQ(intro->steps, std::vector<int>{0});
}

// A real move: the swap for its length, then every step as 5, 6, 7, 8, 9 with each phase's
// length, until the level has no step left: 5, 1, 2.
TEST_F(KQAnimationTest, AnAcceptedSwapPlaysEveryStepOfTheMoveByTheCountdown) {
    startLevel();
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    animation->switchLength = 0.25f;
    // In frames: 8 for the impact, 32 for the disappearing and 16 for the drop. Nothing with a
    // length plays in states 5 and 6, so each of those takes one frame.
    animation->lengths = {
        {"ShowImpact", 0.125f}, {"DisapperObjects", 0.5f}, {"DropObjects", 0.25f}};
    // Cleared so that the list begins with the swap's own state, 4.
    animation->states.clear();
    const auto [a, b] = possibleSwap();

    EXPECT_EQ(animation->SwitchObject(a, b), 0);

    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_SWITCH);
    EXPECT_TRUE(animation->m_bSwitchAccepted);
    EXPECT_EQ(animation->calls.back(),
              "PlaySwitch " + std::to_string(a) + " " + std::to_string(b) + " 0");
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_NEW_ROUND), 16);
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_STASH), 1);
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_IMPACT), 1);
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_DISAPPEAR), 8);
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_DROP), 32);
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_NEW_ROUND), 16);
    runUntil(KQ_ANIM_STATE_WAIT_INPUT);

    const std::vector<int32_t>& states = animation->states;
    // The shortest move: the switch, one step of five states and the closing three.
    ASSERT_GE(states.size(), 9u);
    EXPECT_EQ((std::vector<int32_t>(states.begin(), states.begin() + 6)),
              (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));
    // The last 5 finds no step and enters 1 from its entry work (told first).
    EXPECT_EQ((std::vector<int32_t>(states.end() - 3, states.end())),
              (std::vector<int32_t>{1, 5, 2}));
    // With n steps the list holds 1 + 5n + 3 entries. The walk starts behind the switch, and its
    // bound stops it before the closing 1, 5, 2: with 9 entries only i = 1 is visited.
    for (size_t i = 1; i + 5 < states.size(); i += 5) {
        EXPECT_EQ((std::vector<int32_t>(states.begin() + i, states.begin() + i + 5)),
                  (std::vector<int32_t>{5, 6, 7, 8, 9}))
            << "step from " << i;
    }
    // The move's end step: praise, goal refresh, squirt guns and the new objects at once.
    EXPECT_EQ(animation->count("ShowPraise"), 1);
    EXPECT_EQ(animation->count("NewGenObjects 0.000000"), 1);
    EXPECT_EQ(animation->m_pCurStep, nullptr);
    EXPECT_EQ(level->GetMoveUsed(), 1);
}

TEST_F(KQAnimationTest,
       ARejectedSwapReturnsToWaitingAfterItsLengthAndAnUnswitchablePairChangesNothing) {
    // The pattern alternates in both directions, so exchanging cells 0 and 1 brings no three equal
    // objects together.
    startLevel(PlainLevel(4, {1, 2, 1, 2, 3, 4, 3, 4, 1, 2, 1, 2, 3, 4, 3, 4}));
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    animation->switchLength = 0.5f;
    animation->calls.clear();

    // Not neighbours: nothing happens.
    EXPECT_EQ(animation->SwitchObject(0, 2), 1);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);
    EXPECT_TRUE(animation->calls.empty());

    // Neighbours that make no line: played there and back.
    EXPECT_EQ(animation->SwitchObject(0, 1), 2);
    EXPECT_EQ(animation->calls, std::vector<std::string>{"PlaySwitch 0 1 2"});
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_SWITCH);
    EXPECT_FALSE(animation->m_bSwitchAccepted);
    EXPECT_FALSE(animation->canOperate);
    // The whole 0.5 s is waited out as 32 frames, then input opens again without a move being
    // charged.
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_WAIT_INPUT), 32);
    EXPECT_EQ(level->GetMoveUsed(), 0);
}

TEST_F(KQAnimationTest, WhileADialogIsOnTopNothingCountsDownAndTheLevelClockStands) {
    KQLevelData data = PlainLevel(6);
    data.m_iMode = 1;
    data.m_iSeconds = 30;
    startLevel(data);
    animation->lengths = {{"LevelStart", 0.25f}};
    animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
    // The dialog opens right after the state was entered, with the countdown still full, so
    // anything that ran on in 100 frames would show below.
    scene.dialogShown = true;
    for (int frame = 0; frame < 100; ++frame) {
        animation->Update(kFrame);
    }
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_LEVEL_START);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.25f);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), 30);

    scene.dialogShown = false;
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_SHOW_TARGET), 16);
    // The clock runs on from where it stood: 16 frames take 0.25 s, which leaves 29.75.
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), 30 - 16 * kFrame);

    // Waiting for input: no idle animation and no hint under a dialog either.
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    scene.dialogShown = true;
    // Longer than the six idle seconds after which a hint is due, so only the dialog can have held
    // it back.
    animation->Update(10);
    EXPECT_EQ(animation->count("ShowRest"), 0);
    EXPECT_EQ(animation->count("ShowHint"), 0);
}

TEST_F(KQAnimationTest, WaitingShowsAnIdleAnimationAtOnceAndAHintAfterEachSixIdleSeconds) {
    startLevel();
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    std::vector<int> hints;
    // 26 frames of half a second are 13 idle seconds, enough for two hints.
    for (int frame = 1; frame <= 26; ++frame) {
        const long before = animation->count("ShowHint");
        animation->Update(0.5f);
        if (frame == 1) {
            EXPECT_EQ(animation->count("ShowRest"), 1);
            // The pause until the next idle animation is not fixed; it lies between 0.05 s and
            // 2.05 s.
            EXPECT_GE(animation->m_fRestTimer, 0.05f);
            EXPECT_LE(animation->m_fRestTimer, 2.05f);
        }
        if (animation->count("ShowHint") > before) {
            hints.push_back(frame);
        }
    }
    // 6.5 s is the first idle time above 6 s; it starts again from 0.
    EXPECT_EQ(hints, (std::vector<int>{13, 26}));
    // The longest pause of 2.05 s is over within 5 frames of 0.5 s, so 26 frames see at least 26 /
    // 5 = 5 idle animations.
    EXPECT_GE(animation->count("ShowRest"), 26 / 5);
}

TEST_F(KQAnimationTest, AnEndedLevelHandsOverToTheViewManagerAndBoughtMovesReturnToInput) {
    startLevel();
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    // Without moves left the game counts as ended, which the waiting state notices at its next
    // update.
    level->SetLeftMoves(0);
    ASSERT_TRUE(level->IsGameEnded());

    animation->Update(kFrame);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_PREPARE_INPUT);
    // The first update only went back to state 1; this one tells the view manager. The state stays
    // 1, ready for moves that may still be bought.
    animation->Update(kFrame);
    EXPECT_EQ(*journal, CallJournal{"KQViewManager::OnGameEnd"});
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_PREPARE_INPUT);

    // The out-of-moves dialog holds the update; five bought moves and it is closed.
    scene.dialogShown = true;
    animation->Update(kFrame);
    // Given while the dialog still holds the update, so the machine finds the moves at its first
    // frame after closing.
    level->SetLeftMoves(5);
    scene.dialogShown = false;
    animation->Update(kFrame);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);
    // Still a single entry: returning to input does not announce the end a second time.
    EXPECT_EQ(*journal, CallJournal{"KQViewManager::OnGameEnd"});
}

TEST_F(KQAnimationTest, TheOutroEndsInStateZeroAndFinishesTheLevel) {
    startLevel();
    animation->lengths = {{"EndLevel", 0.25f}};
    animation->EnterState(KQ_ANIM_STATE_LEVEL_END);
    // The outro's 0.25 s as frames, after which the machine comes to rest in state 0.
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_NONE), 16);
    EXPECT_EQ(*journal, CallJournal{"KQViewManager::FinishLevel"});
    // State 0 does nothing.
    animation->Update(10);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_NONE);
}

TEST_F(KQAnimationTest, AClimberOutStopsInStateSeventeenUntilABoughtRescuePlays) {
    startLevel();
    KQGameConfig config;
    animation->Initialize(std::make_shared<KQGameConfig>(config));
    level->SetClimberOut(true);
    // It has to be a stash step, because in state 6 other kinds play no climber animation.
    animation->m_pCurStep = KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_STASH);
    animation->EnterState(KQ_ANIM_STATE_STASH);
    EXPECT_EQ(animation->count("ConveyObjects"), 1);
    EXPECT_EQ(animation->count("PlayClimberAnimation"), 1);
    // The climber is noticed as state 6 is left: 17 takes the place of the impact, and the rest of
    // the move is dropped with its step.
    animation->Update(kFrame);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_CLIMBER_OUT);
    EXPECT_EQ(animation->m_pCurStep, nullptr);
    EXPECT_EQ(*journal, CallJournal{"KQViewManager::ClimberOut"});

    // The rescue's step plays from state 11 after half the node's appearance.
    level->SetClimberOut(false);
    const auto rescue = std::make_shared<ChainedStep>(KQSTABLIZE_STEP_TYPE_STABLIZE, nullptr);
    // The event carries the step to play. Its arrival alone leads out of 17, without an update in
    // between.
    QorEventManager::GetInstance()->DispatchEvent(KQBuyEraseClimbersEvent(rescue));
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_ITEM_USED);
    EXPECT_EQ(animation->m_pCurStep, rescue);
    // 32 frames are 0.5 s, the length PlayEraseClimbers returns in this recorder.
    EXPECT_EQ(runUntil(KQ_ANIM_STATE_IMPACT), 32);
}

TEST_F(KQAnimationTest, AStashStepPlaysItsEffectsAndAnyOtherStepNothingInStateSix) {
    startLevel();
    // The same state with another kind of step: entering it is allowed, but nothing is played.
    animation->m_pCurStep = std::make_shared<ChainedStep>(KQSTABLIZE_STEP_TYPE_STABLIZE, nullptr);
    animation->EnterState(KQ_ANIM_STATE_STASH);
    EXPECT_TRUE(animation->calls.empty());
    animation->m_pCurStep = KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_STASH);
    animation->EnterState(KQ_ANIM_STATE_STASH);
    EXPECT_EQ(animation->calls,
              (std::vector<std::string>{"ConveyObjects", "PlayLightningAnimation",
                                        "PlayClampsFlyDownAnimation", "PlayClimberAnimation"}));
}

// Hand-built chains: a shuffle plays in state 10 unless the level's shuffle failed, which
// ends the move and hands over to the view manager.
TEST_F(KQAnimationTest, AShuffleStepPlaysUnlessTheShuffleFailed) {
    startLevel();
    for (const bool failed : {false, true}) {
        // Both passes share one fixture, so the records of the first are emptied before the
        // second.
        journal->clear();
        animation->calls.clear();
        level->SetShuffleFailed(failed);
        // State 5 goes from the step held to its successor, so the shuffle is placed behind a step
        // that counts as already played.
        animation->m_pCurStep = std::make_shared<ChainedStep>(
            KQSTABLIZE_STEP_TYPE_STABLIZE,
            KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_SHUFFLE));
        animation->EnterState(KQ_ANIM_STATE_NEW_ROUND);
        if (failed) {
            EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_PREPARE_INPUT);
            // The failed shuffle is treated like the end of the game: state 1 passes it to the
            // view manager at the next update.
            animation->Update(kFrame);
            EXPECT_EQ(*journal, CallJournal{"KQViewManager::OnGameEnd"});
        } else {
            EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_SHUFFLE);
            EXPECT_EQ(animation->count("Shuffle"), 1);
            animation->Update(kFrame);
            EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_PREPARE_INPUT);  // no step follows
        }
    }
}

TEST_F(KQAnimationTest, AMoveWithoutAFirstStepGoesStraightToTheEndOfTheMove) {
    // No first step (no level to give one): 5 enters 1 at once, the cascade count restarted.
    animation->m_iCascadeCount = 3;
    animation->EnterState(KQ_ANIM_STATE_NEW_ROUND);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_PREPARE_INPUT);
    EXPECT_EQ(animation->m_iCascadeCount, 0);

    // A played step without a successor ends the move the same way.
    startLevel();
    animation->m_iCascadeCount = 3;
    animation->m_pCurStep = std::make_shared<ChainedStep>(KQSTABLIZE_STEP_TYPE_STABLIZE, nullptr);
    animation->EnterState(KQ_ANIM_STATE_NEW_ROUND);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_PREPARE_INPUT);
    // A step was held on entry, so this round continued a move and the count is kept; above, none
    // was held and it went back to 0.
    EXPECT_EQ(animation->m_iCascadeCount, 3);
    EXPECT_EQ(animation->m_pCurStep, nullptr);
}

TEST_F(KQAnimationTest, HeroModeIsAnnouncedThenItsPointsPlayAtTheNextPreparation) {
    startLevel();
    animation->EnterState(KQ_ANIM_STATE_ENTER_HERO_MODE);
    EXPECT_TRUE(animation->m_bHeroPointsPending);
    // Cleared after the entry to state 15, so only the states of the next update are compared.
    animation->states.clear();
    animation->Update(kFrame);  // 15 -> 1, whose preparation plays the points (16, told first)
    EXPECT_EQ(animation->states, (std::vector<int32_t>{16, 1}));
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_HERO_POINT);
    // A step put in by hand, so that state 16 has something to go on to and the impact follows.
    animation->m_pCurStep = std::make_shared<ChainedStep>(KQSTABLIZE_STEP_TYPE_STABLIZE, nullptr);
    animation->Update(kFrame);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_IMPACT);
}

TEST_F(KQAnimationTest, TheMoveHintsComeOnlyInLongLevelsAndTheExtraMovesHintOnce) {
    // A start of 10 moves is too short for hints, 20 is long enough.
    for (const int32_t initial : {10, 20}) {
        KQLevelData data = PlainLevel(6);
        data.m_iInitMoveCount = initial;
        startLevel(data);
        animation->calls.clear();
        // 5 is visited twice: HintUseItem appears both times, HintFiveMoves once.
        for (const int32_t left : {5, 4, 5}) {
            level->SetLeftMoves(left);
            animation->EnterState(KQ_ANIM_STATE_PREPARE_INPUT);
        }
        if (initial > 10) {
            EXPECT_EQ(animation->calls,
                      (std::vector<std::string>{"HintUseItem", "HintFiveMoves",
                                                "HintNotEnoughMoves", "HintUseItem"}));
        } else {
            EXPECT_TRUE(animation->calls.empty()) << animation->calls.front();
        }
    }
}

TEST_F(KQAnimationTest, ItemsAreSelectedDeselectedAndUsedOnACell) {
    useItemTable(R"([{"item_type": 0}])");
    // Three in stock, so the use below does not exhaust the item.
    record->SetItemCount(KQITEM_ERASE_CELL, 3);
    startLevel();
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    const std::shared_ptr<KQItem> item = level->GetItemByType(KQITEM_ERASE_CELL);
    ASSERT_NE(item, nullptr);

    animation->SelectItem(0, item);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_ITEM_SELECTED);
    EXPECT_TRUE(animation->canOperate);
    // 100 seconds pass without effect, since no countdown leads out of the selection.
    animation->Update(100);  // waits for the target cell
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_ITEM_SELECTED);
    // Selecting nothing is how a selection is taken back.
    animation->SelectItem(0, nullptr);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);

    animation->SelectItem(0, item);
    // A count left over from before, to show that using an item starts a new cascade at 0.
    animation->m_iCascadeCount = 4;
    animation->calls.clear();
    animation->UseItem(3 + 8 * 2, item);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_ITEM_USED);
    EXPECT_EQ(animation->m_iCascadeCount, 0);
    EXPECT_NE(animation->m_pCurStep, nullptr);
    // The selection mark goes before the effect plays. The cell is 3 + 8 * 2 = 19, and 0 is the
    // item's type.
    EXPECT_EQ(animation->calls,
              (std::vector<std::string>{"ShowItemSelection off", "PlayItemEffect 0 19"}));
    EXPECT_EQ(intro->tappedItems.size(), 1u);
    // The recorded effect has no length, so one frame is enough to reach the impact.
    animation->Update(kFrame);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_IMPACT);
    runUntil(KQ_ANIM_STATE_WAIT_INPUT);

    // A use the item refuses (a cell off the board) leaves the state as it was.
    LogCapture log;
    // The refusal comes back as a log line at level 2, and no step is started.
    animation->UseItem(-1, item);
    EXPECT_TRUE(log.contains("Use item failed!", 2));
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);
}

// Seeded moves through the machine alone: every move ends waiting for input, with no step
// held, and the model stable.
TEST_F(KQAnimationTest, HundredsOfSeededMovesEachEndWaitingForInput) {
    KQLevelData data = PlainLevel(8);
    // More than the 300 moves played, so that the move limit does not end the run first.
    data.m_iInitMoveCount = 400;
    startLevel(data);
    animation->EnterState(KQ_ANIM_STATE_WAIT_INPUT);
    int moves = 0;
    while (moves < 300 && !level->IsGameEnded()) {
        const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
        if (!move.m_pObject) {
            break;
        }
        const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
        // The level itself proposed this swap, so anything but acceptance means that model and
        // presentation disagree.
        ASSERT_EQ(animation->SwitchObject(from.x + 8 * from.y,
                                          move.m_kDestIndex.x + 8 * move.m_kDestIndex.y),
                  0);
        runUntil(KQ_ANIM_STATE_WAIT_INPUT, 5000);
        ASSERT_EQ(animation->m_pCurStep, nullptr);
        // At rest the cascades must be finished, so no line may be left on the board.
        ASSERT_FALSE(HasLineOfThree(*level->GetCellMap())) << "move " << moves;
        ++moves;
    }
    // The loop may stop before 300, when no move is found or the game ends; 200 makes sure that
    // the run was still a long one.
    EXPECT_GE(moves, 200);
}

TEST_F(KQAnimationTest, FatalPathsNameTheirFault) {
    EXPECT_FATAL(animation->Initialize(nullptr), "Invalid input");
    // The number after state 17, the highest one used.
    EXPECT_FATAL(animation->EnterState(static_cast<KQLEVEL_ANIM_STATE>(18)), "Invalid state");
    for (const KQLEVEL_ANIM_STATE untimed :
         {KQ_ANIM_STATE_NONE, KQ_ANIM_STATE_WAIT_INPUT, KQ_ANIM_STATE_ITEM_SELECTED,
          KQ_ANIM_STATE_CLIMBER_OUT}) {
        // Set without its entry work, so that only the change of state is put to the test. These
        // four states have no successor by countdown; input, an event or a call from outside leads
        // out of them.
        animation->setState(untimed);
        EXPECT_FATAL(animation->ChangeState(), "Unexpected state!") << untimed;
    }
}

}  // namespace
}  // namespace testing_support
