// Play: swaps and their counters, hero mode, generation, feeding, score, stars and difficulty.

#include <gtest/gtest.h>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Level/KQObstacleLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelObjectSelector.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"
#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "engine/Device.h"
#include "support/Data/LocalizationFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelRuntimeFixture.h"
#include "support/Runtime/MemoryStore.h"

namespace testing_support {
namespace {

// Moves left and used, the current step and the range selector's step.
struct Counters {
    int32_t left;
    int32_t used;
    int32_t step;
    int32_t rangeStep;
    // EXPECT_EQ compares whole snapshots through this operator, so a field added to the struct is
    // compared too.
    bool operator==(const Counters&) const = default;
};

// GoogleTest finds this function by argument lookup, so it has to stay in the namespace of
// Counters. Without it a failed comparison would print the raw bytes.
void PrintTo(const Counters& c, std::ostream* os) {
    *os << "{left " << c.left << ", used " << c.used << ", step " << c.step << ", range step "
        << c.rangeStep << "}";
}

// Plays levels on a real board, through swaps, or feeds targets directly when only the counting
// matters.
class KQLevelRuntimePlayTest : public LevelRuntimeFixture {
protected:
    // A failed assertion leaves only this helper, not the test that called it. The helper returns
    // nothing because ASSERT_TRUE can be used only in functions that return void.
    void start(const KQLevelData& data) {
        initialise(data);
        ASSERT_TRUE(level->StartGame(nullptr));
    }
    // Feeds the pieces one by one straight to the target, without touching the board or spending a
    // move.
    void feed(KQOBJECT_TYPE type, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            level->FeedObjectToTarget(KQObject::CreateObject(type));
        }
    }
    // The values are listed in the order of the struct's fields; all are integers, so a swapped
    // pair would compile unnoticed.
    Counters counters() const {
        return {level->GetLeftMoves(), level->GetMoveUsed(), level->GetCurStep(),
                level->GetRangeSelector().GetStep()};
    }
};

TEST_F(KQLevelRuntimePlayTest, AnAcceptedSwapInMovesModeCostsAMove) {
    start(PlainLevel(6));
    ASSERT_TRUE(swapSomePossibleMove());
    // The plain level starts with 20 moves; one swap moves all four counters by one.
    EXPECT_EQ(counters(), (Counters{19, 1, 1, 1}));

    // Not neighbours: refused, nothing counted.
    EXPECT_EQ(level->SwitchCell({0, 0}, {2, 2}), 1);
    EXPECT_EQ(counters(), (Counters{19, 1, 1, 1}));
}

TEST_F(KQLevelRuntimePlayTest, InTimeModeASwapCountsNothing) {
    KQLevelData data = PlainLevel(6);
    data.m_iMode = 1;
    data.m_iSeconds = 30;
    start(data);
    ASSERT_TRUE(swapSomePossibleMove());
    EXPECT_EQ(counters(), (Counters{20, 0, 0, 0}));

    // 30 - 10.5 = 19.5 seconds are left. The next update goes far past the end, and the time stops
    // at 0 instead of turning negative.
    level->Update(10.5f);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), 19.5f);
    level->Update(40);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), 0);
}

TEST_F(KQLevelRuntimePlayTest, WithoutInitialMovesTheMovesNeverRunOut) {
    KQLevelData data = PlainLevel(6);
    // No initial moves means no limit. The moves left stay at 0 and do not end the level, while
    // the used moves and the step still count up; the range selector stays at step 0.
    data.m_iInitMoveCount = 0;
    start(data);
    ASSERT_TRUE(swapSomePossibleMove());
    EXPECT_EQ(counters(), (Counters{0, 1, 1, 0}));
    EXPECT_FALSE(level->IsOutOfMove());
    // The board has to come to rest before another swap can be tried.
    settle();
    EXPECT_TRUE(swapSomePossibleMove());
}

// A swap without a move left would count below 0 and make the end test fatal.
TEST_F(KQLevelRuntimePlayTest, ASwapWithoutMovesLeftIsRefusedAndChangesNothing) {
    KQLevelData data = PlainLevel(6);
    data.m_iInitMoveCount = 1;
    start(data);
    ASSERT_TRUE(swapSomePossibleMove());
    // Settled first, so that the refusal below can only come from the missing moves and not from a
    // board still in motion.
    settle();
    ASSERT_TRUE(level->IsOutOfMove());
    // The board and the counters are copied before the attempt, to show that the refused swap left
    // no trace in either.
    const std::vector<KQOBJECT_TYPE> board = BoardTypes(*level->GetCellMap());
    const Counters before = counters();

    LogCapture log;
    EXPECT_FALSE(swapSomePossibleMove());
    EXPECT_TRUE(log.contains("Current move must be over 0"));
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(BoardTypes(*level->GetCellMap()), board);
    EXPECT_TRUE(level->IsGameEnded());
}

// Pieces of one type, or of one that outweighs the others, line up again after every
// refill: the settle ends at the controller's bound and the level is lost.
TEST_F(KQLevelRuntimePlayTest, ASettleThatNeverComesToRestEndsTheLevelAsFailed) {
    for (const auto& [name, data] : LevelsThatNeverRest(4)) {
        SCOPED_TRACE(name);
        start(data);
        ASSERT_TRUE(swapSomePossibleMove());
        LogCapture log;
        // The settle stops at the bound instead of looping for good, and the level then marks
        // itself as failed.
        EXPECT_EQ(settle(), KQCellMapController::kMaxSettleCascades);
        EXPECT_TRUE(log.contains("The board did not come to rest after 1000 cascades", 2));
        EXPECT_TRUE(level->IsSettleFailed());
        EXPECT_TRUE(level->IsGameEnded());
        EXPECT_TRUE(level->IsFailed());
        EXPECT_FALSE(level->CanCalculatorMove());
        EXPECT_EQ(level->GetFailedReason(), "SettleFail");
        // The target of ten 1s was met on the way; the level is lost all the same.
        EXPECT_TRUE(level->IsTargetFinished());
        // A level that met its targets would count as won here if the failed settle did not come
        // first.
        EXPECT_FALSE(level->EndGame(false));
    }
}

TEST_F(KQLevelRuntimePlayTest, HeroModeLatchesOnceTheTargetsAreMet) {
    start(PlainLevel(6));
    EXPECT_FALSE(level->IsInHeroMode());
    // Before the targets are met there is no hero step and no score change, and callers must
    // expect null and an empty result.
    EXPECT_EQ(level->GenerateStepInHeroMode(), nullptr);
    EXPECT_TRUE(level->UpdateScoreModifyInHeroMode().empty());
    feed(1, 10);
    EXPECT_TRUE(level->IsInHeroMode());

    // Hero steps play the moves out; the mode stays once they are used up.
    while (level->GetLeftMoves() > 0) {
        // Each step has to spend moves, or this loop would not end.
        const auto step = level->GenerateStepInHeroMode();
        ASSERT_NE(step, nullptr);
        // A step returns the one that follows it, and null once the board is at rest, so the empty
        // loop plays the whole chain before the next hero step is asked for.
        for (auto next = step->Stablize(); next; next = next->Stablize()) {
        }
    }
    EXPECT_TRUE(level->IsGameEnded());
    EXPECT_TRUE(level->IsInHeroMode());
}

TEST_F(KQLevelRuntimePlayTest, HeroModeNeverBeginsOnEarlyBossOrClimberLevels) {
    struct Case {
        int32_t levelId;
        int32_t gameType;
    };
    // The first two cases are ruled out by their low level number, the last two by their type,
    // although level 10 itself is high enough.
    for (const Case& c : {Case{4, KQLEVEL_TYPE_NORMAL}, Case{1, KQLEVEL_TYPE_NORMAL},
                          Case{10, KQLEVEL_TYPE_BOSS}, Case{10, KQLEVEL_TYPE_CLIMBER}}) {
        // The level takes its number from the row, so the table has to be bound again after each
        // change.
        row.m_ID = c.levelId;
        bindWorldTable();
        KQLevelData data = PlainLevel(6);
        data.m_iGameType = c.gameType;
        data.m_iBossHP = 5;
        data.m_LevelTargets.m_pBossTarget->m_setWeapons = {1};
        start(data);
        // A boss is worn down through plus counts, here 5 for its 5 health, while the other types
        // need ten pieces of type 1. Either way the targets are met, so hero mode stays off for
        // another reason.
        if (c.gameType == KQLEVEL_TYPE_BOSS) {
            level->FeedPlusToTarget(5);
        } else {
            feed(1, 10);
        }
        EXPECT_FALSE(level->IsInHeroMode()) << "level " << c.levelId << " type " << c.gameType;
    }
}

TEST_F(KQLevelRuntimePlayTest, PercentageStarsAndScoreFollowTheThresholds) {
    KQLevelData data = PlainLevel(4);
    // With a target of 100, one piece is worth exactly one percent.
    data.SyncTargetToLevelData(1, 100, false);
    start(data);
    EXPECT_EQ(level->GetScoreValueArray(), (std::vector<int32_t>{100, 150, 200, 240}));
    struct Case {
        int32_t collected;
        int32_t stars;
    };
    int32_t fed = 0;
    for (const Case& c : {Case{99, 0}, Case{100, 1}, Case{150, 2}, Case{200, 3}}) {
        // The level keeps what it was fed, so only the difference is added: 99, then 1, 50 and 50.
        feed(1, c.collected - fed);
        fed = c.collected;
        EXPECT_EQ(level->GetTotalTargetPercentageValue(), c.collected);
        EXPECT_EQ(level->GetTotalScore(), c.collected * 1000);
        EXPECT_EQ(level->GetCurrentStar(), c.stars) << c.collected;
    }
    // The same value as a share instead of a percentage: 200 of 100 pieces are 2.0.
    EXPECT_FLOAT_EQ(level->GetTotalTargetValue(), 2.0f);
}

TEST_F(KQLevelRuntimePlayTest, AFinishedBossLevelScoresTheShareOfMovesOrTimeLeft) {
    row.m_iLevelType = KQLEVEL_TYPE_BOSS;
    bindWorldTable();
    KQLevelData boss = BossLevel(4, 40, {2});
    start(boss);
    level->SetLeftMoves(10);
    // 39 of 40 hits are 97.5 %, cut down to 97. While the boss stands, the moves left add nothing.
    EXPECT_TRUE(level->FeedPlusToTarget(39));
    EXPECT_EQ(level->GetTotalTargetPercentageValue(), 97);
    level->FeedPlusToTarget(1);
    // The boss is beaten with 10 of 20 moves left, so half of 100 is added: 100 + 50 = 150.
    EXPECT_EQ(level->GetTotalTargetPercentageValue(), 150);
    EXPECT_EQ(level->GetTotalScore(), 150000);
    EXPECT_TRUE(level->IsGameEnded());

    boss.m_iMode = 1;
    boss.m_iSeconds = 60;
    start(boss);
    // 45 of 60 seconds are used up. The 15 left are a quarter, which gives 100 + 25 = 125.
    level->Update(45);
    level->FeedPlusToTarget(40);
    EXPECT_EQ(level->GetTotalTargetPercentageValue(), 125);
}

TEST_F(KQLevelRuntimePlayTest, AnObstacleGameEndsWithStarsByItsThresholds) {
    // Obstacle level files are of game type 3; the end of every such game reads its stars.
    KQLevelData data = PlainLevel(4);
    data.m_iGameType = KQLEVEL_TYPE_OBSTACLE;
    start(data);
    EXPECT_EQ(level->GetCurrentStar(), 0);
    // Ten pieces meet the target exactly, 100 %, and that is the threshold of the first star.
    for (int i = 0; i < 10; ++i) {
        level->FeedObjectToTarget(level->CreateObject(1));
    }
    EXPECT_EQ(level->GetCurrentStar(), 1);
    level->EndGame(false);
    EXPECT_EQ(level->GetLevelResult().iStar, 1);
}

TEST_F(KQLevelRuntimePlayTest, AngryObjectsFeedNothing) {
    start(PlainLevel(4));
    std::shared_ptr<KQObject> angry = KQObject::CreateObject(1);
    ASSERT_TRUE(angry->SetIsAngry(true));
    EXPECT_FALSE(level->FeedObjectToTarget(angry));
    EXPECT_FALSE(level->FeedObjectToTarget(nullptr));
    EXPECT_FALSE(level->FeedObjectToTarget(KQObject::CreateObject(2)));

    // A single angry piece blocks the whole combination: the two good ones are not counted either,
    // and the total stays at 0 until it is taken out.
    KQObjectSet comb = {KQObject::CreateObject(1), KQObject::CreateObject(1), angry};
    EXPECT_FALSE(level->FeedObjectCombToTarget(comb));
    EXPECT_EQ(level->GetTotalTargetCollected(), 0);
    comb.erase(angry);
    EXPECT_TRUE(level->FeedObjectCombToTarget(comb));
    EXPECT_EQ(level->GetTotalTargetCollected(), 2);
    // Plus counts go to a boss only.
    EXPECT_FALSE(level->FeedPlusToTarget(3));
    EXPECT_EQ(level->GetTotalTargetCollected(), 2);
}

TEST_F(KQLevelRuntimePlayTest, IndirectTargetsLeadToTheirTargets) {
    struct Case {
        KQOBJECT_TYPE target;
        std::vector<KQOBJECT_TYPE> leading;
    };
    for (const Case& c :
         {Case{10, {8, 13}}, Case{25, {23, 24}}, Case{2, {11}}, Case{17, {14, 15}}}) {
        KQLevelData data = PlainLevel(4);
        data.SyncTargetToLevelData(c.target, 3, false);
        initialise(data);
        // Every type from 0 to 44 is tried, so a type that wrongly leads to the target is found as
        // well as one that is missing.
        for (KQOBJECT_TYPE type = 0; type <= 44; ++type) {
            const bool leads =
                std::find(c.leading.begin(), c.leading.end(), type) != c.leading.end();
            EXPECT_EQ(level->IsIndirectTarget(type), leads)
                << "type " << type << " with target " << c.target;
        }
    }
}

TEST_F(KQLevelRuntimePlayTest, AForcedStepComesBeforeTheWeightsUntilAPlayOn) {
    KQLevelData data = PlainLevel(4);
    // Type 5 is forced in the first step only.
    data.m_ObjGenProb.m_mapRangeSteps[5] = {{0, 1}};
    initialise(data);
    // The forced piece is handed out once; the second piece, still in the same step, comes from
    // the weights.
    EXPECT_EQ(level->GenerateNewObject(0)->GetType(), 5);
    EXPECT_NE(level->GenerateNewObject(0)->GetType(), 5);

    initialise(data);
    // After a play-on the forced steps no longer apply, so even the first piece comes from the
    // weights.
    level->AddPlayOnTimes(false);
    EXPECT_NE(level->GenerateNewObject(0)->GetType(), 5);
}

TEST_F(KQLevelRuntimePlayTest, ClimbersAppearInTheirStepsOnly) {
    KQLevelData data = PlainLevel(6);
    // The cells are copied, changed and set back as a whole; a change to the copy alone would not
    // reach the map.
    std::vector<KQCellData5> cells = data.m_CellMapData.GetCellData();
    cells[32].m_bIsClimberGen = true;
    data.m_CellMapData.SetCellData(6, cells);
    data.m_ClimberData.AddClimberProb(3, 10);
    data.m_ClimberData.m_aClimberSteps = {{0, 1}};
    start(data);
    EXPECT_EQ(level->GetValidClimberTypes(), std::vector<KQOBJECT_TYPE>{3});
    EXPECT_EQ(level->GetGenerateClimberTypes(), std::vector<KQOBJECT_TYPE>{3});
    ASSERT_TRUE(swapSomePossibleMove());
    // The swap took the level from step 0 to step 1, which the range {0, 1} no longer covers.
    EXPECT_TRUE(level->GetGenerateClimberTypes().empty());
}

TEST_F(KQLevelRuntimePlayTest, ThePossibleMoveQueryAgreesWithTheFirstMove) {
    for (long seed = 1; seed <= 30; ++seed) {
        // Seeded before the board is made, so each of the 30 boards can be built again from the
        // seed named in the failure message.
        KQRandomSeed(seed);
        KQLevelData data = PlainLevel(4);
        initialise(data);
        EXPECT_EQ(level->IsPossibleMoveExist(false),
                  level->FindOnePossibleMove(false).m_pObject != nullptr)
            << "seed " << seed;
    }
}

TEST_F(KQLevelRuntimePlayTest, TheStrategiesChooseAMoveTheLevelAccepts) {
    for (KQERASE_STRATEGY strategy :
         {KQERASE_STRATEGY_RANDOM, KQERASE_STRATEGY_TARGET_FIRST, KQERASE_STRATEGY_INTELLIGENT}) {
        // Started anew for each strategy, as the swap of the round before has changed the board
        // and spent a move.
        start(PlainLevel(6));
        const KQOBJECT_POSSIBLEMOVE move = level->FindNextPossibleMove(strategy);
        ASSERT_NE(move.m_pObject, nullptr) << "strategy " << strategy;
        EXPECT_EQ(level->SwitchCell(move.m_pObject->GetParentCell()->GetIndex(), move.m_kDestIndex),
                  0);
    }
    // The value 3 lies just past the three strategies and must end in a fatal error, not in a move
    // picked by default.
    EXPECT_FATAL(level->FindNextPossibleMove(static_cast<KQERASE_STRATEGY>(3)), "Invalid strategy");
}

TEST_F(KQLevelRuntimePlayTest, ShowIdAndBackgroundOfTheRow) {
    // The loaded texts are shared by all tests. They are dropped before the language and the
    // package are set, and again at the end so that later tests do not see them.
    QorLocalization::Purge();
    engine::Device::setLanguage(0);
    installPackage({{"tables/locale/english.json",
                     KeyValueText({{"Level %d", "Lv. %d"}, {"Block %d-%d", "Road %d-%d"}})}});
    row.m_strBackgroundImage = "forest.png";
    initialise(PlainLevel(4));
    EXPECT_EQ(level->GetLevelShowIDStr(), "Lv. 10");
    EXPECT_EQ(level->GetLevelBgImage(), "background/forest.png");
    EXPECT_FALSE(level->IsLastObstacleLevel());

    // Without an image name the path must stay empty, rather than name the folder alone.
    row.m_strBackgroundImage.clear();
    row.m_iShowId = 7;
    // The index counts from 0 and the shown number from 1, so part 2 is shown as 7-3. It is also
    // the last one.
    for (int32_t index : {0, 2}) {
        const std::shared_ptr<KQObstacleLevelRuntime> part = KQObstacleLevelRuntime::Create(index);
        part->Initialize(runtime.levelLogic, PlainLevel(4), record, &row);
        EXPECT_EQ(part->GetLevelShowIDStr(), "Road 7-" + std::to_string(index + 1));
        EXPECT_EQ(part->GetLevelBgImage(), "");
        EXPECT_EQ(part->IsLastObstacleLevel(), index == 2);
    }
    QorLocalization::Purge();
    engine::Device::clearLanguage();
}

// Gives the row a distinct shift for each situation, so that the number returned shows which one
// was chosen.
class KQLevelDifficultyTest : public KQLevelRuntimePlayTest {
protected:
    void SetUp() override {
        // The base comes first, as it prepares the row that is changed here.
        KQLevelRuntimePlayTest::SetUp();
        row.m_iDiffFirstTimePlay = 7;
        row.m_iDiffFailSixTimes = 20;
        row.m_iDiffFailTenTimes = 30;
        row.m_iDiffPlusFiveMoves = 60;
    }
    // Failures are counted on the player's current level.
    int32_t difficultyAfterFailures(int32_t failures) {
        // The failures stay in the record and add up over several calls, so a caller passes only
        // the new ones.
        record->SetCurrentLevel(10, false);
        for (int32_t i = 0; i < failures; ++i) {
            record->AddLevelFailed(10);
        }
        initialise(PlainLevel(4));
        return level->GetLevelDifficulty();
    }
};

TEST_F(KQLevelDifficultyTest, ByTheFailuresOfTheLevel) {
    struct Case {
        int32_t failures;
        int32_t difficulty;
    };
    int32_t failed = 0;
    // The cases sit on the edges of the bands: 0 and 1 failures give the first-time shift, 2 to 5
    // none, 6 to 9 the next one, and 10 the last.
    for (const Case& c :
         {Case{0, 7}, Case{1, 7}, Case{2, 0}, Case{5, 0}, Case{6, 20}, Case{9, 20}, Case{10, 30}}) {
        EXPECT_EQ(difficultyAfterFailures(c.failures - failed), c.difficulty)
            << c.failures << " failures";
        failed = c.failures;
    }
}

TEST_F(KQLevelDifficultyTest, APaidPlayerGetsNoShiftAfterFailures) {
    // Ten failures would give 30 to a player who has not paid. The table is bound again after the
    // new record is loaded.
    load(R"("isPaid": true)");
    bindWorldTable();
    EXPECT_EQ(difficultyAfterFailures(10), 0);
}

TEST_F(KQLevelDifficultyTest, AfterAPlayOnTheShiftIsThePlusFiveMovesOneClamped) {
    // Called only to set up the level; its result does not matter here.
    difficultyAfterFailures(0);
    level->AddPlayOnTimes(false);
    // The row asks for 60 and then for -70, and both are held within -50 and 50. The second change
    // works without a new initialise, so the row is read at each call.
    EXPECT_EQ(level->GetLevelDifficulty(), 50);
    row.m_iDiffPlusFiveMoves = -70;
    EXPECT_EQ(level->GetLevelDifficulty(), -50);
}

TEST_F(KQLevelDifficultyTest, TheDifficultyExperimentSwitchesItOffForItsOtherGroups) {
    MemoryStore settingsStore;
    const std::shared_ptr<KQSetting> setting = KQSetting::Create();
    ASSERT_TRUE(setting->Init(&settingsStore));
    // Level 10 is put into group 1 of the test, which gets no shift once the experiment is
    // switched on.
    setting->SetABTestLevelInfo(10, 1);
    runtime.abGroupKey = std::make_shared<KQABGroupKey>();
    runtime.abGroupKey->Init(setting);
    Json::Value keys;
    keys[TEST_LEVEL_DIFFICULTY_ADJUST] = "true";
    ASSERT_TRUE(runtime.abGroupKey->TryParse(keys));
    EXPECT_EQ(difficultyAfterFailures(0), 0);

    // Back in group 0 the first-time shift of 7 returns, although the experiment is still on.
    setting->SetABTestLevelInfo(10, 0);
    EXPECT_EQ(difficultyAfterFailures(0), 7);
}

}  // namespace
}  // namespace testing_support
