/*
 * Checks the two selectors that decide which object type is generated next. RangeSelector turns
 * step ranges into lists of forced steps and hands out the types due in the current step.
 * ProbSelector takes the level's weights, shuffles them on Init, adjusts them to difficulty and
 * targets on Reset, and draws one by weight in RandSelectType. Both draw on one seeded random
 * sequence, so several tests set the seed again and work out the expected result by hand. The
 * number and order of draws are thus part of what is checked.
 */
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelObjectSelector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "support/Data/FakeLevelRuntime.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::FakeLevelRuntime;
using testing_support::JsonOf;

namespace {

std::shared_ptr<FakeLevelRuntime> LevelWithWeights(std::map<KQOBJECT_TYPE, int32_t> normal,
                                                   std::map<KQOBJECT_TYPE, int32_t> angry = {},
                                                   int32_t initMoves = 20) {
    auto level = std::make_shared<FakeLevelRuntime>();
    level->objGenProb.m_mapNormalProbs = std::move(normal);
    level->objGenProb.m_mapAngryProbs = std::move(angry);
    level->objGenProb.RebuildEntriesFromMaps();
    level->initMoveCount = initMoves;
    return level;
}

void AddCollectTarget(const std::shared_ptr<FakeLevelRuntime>& level, KQOBJECT_TYPE type,
                      int32_t count, int32_t collected) {
    // Progress is made by feeding created objects one at a time, so the type has to be one that
    // CreateObject can make.
    std::shared_ptr<KQCollectTarget> target =
        KQTarget::Create(KQTARGET_TYPE_COLLECT, level)->GetAsCollectTarget();
    target->InitData(type, count, false);
    for (int32_t i = 0; i < collected; ++i) {
        target->FeedTarget(KQObject::CreateObject(type));
    }
    level->targets.push_back(target);
}

// The weight in use of each type, after Init and Reset.
std::map<KQOBJECT_TYPE, int32_t> AdjustedWeights(const std::shared_ptr<FakeLevelRuntime>& level) {
    ProbSelector selector;
    EXPECT_TRUE(selector.Init(level));
    selector.Reset();
    // Keyed by type: if a type had both a normal and an angry entry, the later one would overwrite
    // the earlier.
    std::map<KQOBJECT_TYPE, int32_t> weights;
    for (const ADJUSTED_PROB& entry : selector.GetEntries()) {
        weights[entry.iType] = entry.iAdjustProb;
    }
    return weights;
}

std::vector<KQOBJECT_TYPE> TypesOf(const ProbSelector& selector) {
    std::vector<KQOBJECT_TYPE> types;
    for (const ADJUSTED_PROB& entry : selector.GetEntries()) {
        types.push_back(entry.iType);
    }
    return types;
}

}  // namespace

TEST(KQLevelObjectSelectorTest, RandomNumberLiesFromTheLowerUpToTheHigherBound) {
    EXPECT_EQ(kq_Random(4, 4), 4);
    KQRandomSeed(11);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 200; ++i) {
        // The bounds swap places on each pass and still give 3 to 6, as the higher bound is left
        // out whichever way round they come.
        drawn.push_back(kq_Random(i % 2 ? 3 : 7, i % 2 ? 7 : 3));
    }
    EXPECT_EQ(std::set<int32_t>(drawn.begin(), drawn.end()), (std::set<int32_t>{3, 4, 5, 6}));

    // One draw of the sequence per number.
    KQRandomSeed(11);
    for (int32_t value : drawn) {
        EXPECT_EQ(value, 3 + KQRandomNext() % 4);
    }
}

TEST(KQLevelObjectSelectorTest, ForcedStepsHaveOneBitPerRangeInAListAsLongAsTheLargestEnd) {
    EXPECT_TRUE(CreateGenStepsByRangeSteps({}).empty());
    EXPECT_EQ(CreateGenStepsByRangeSteps({{3, 4}}), (std::vector<bool>{false, false, false, true}));
    KQRandomSeed(5);
    for (int round = 0; round < 20; ++round) {
        // One step is drawn from each range: 4 or 5 from the first, 0 or 1 from the second. The
        // largest end, 6, sets the length although its range is listed first.
        std::vector<bool> steps = CreateGenStepsByRangeSteps({{4, 6}, {0, 2}});
        ASSERT_EQ(steps.size(), 6u);
        EXPECT_NE(steps[0], steps[1]);
        EXPECT_FALSE(steps[2] || steps[3]);
        EXPECT_NE(steps[4], steps[5]);
    }
}

TEST(KQLevelObjectSelectorTest, ForcedStepRangesMustBeOrderedAndDrawnStepsInTheList) {
    EXPECT_FATAL(CreateGenStepsByRangeSteps({{5, 5}}), "invalid range");
    EXPECT_FATAL(CreateGenStepsByRangeSteps({{1, 2}, {6, 5}}), "invalid range");
    EXPECT_DEATH(CreateGenStepsByRangeSteps({{5, 5}}),
                 testing_support::LiteralPattern("Assertion failed: itr->first:5"));
    // The range -3 to -2 is in order, so it passes the first check. The step drawn from it is -3,
    // which is no index into the list.
    EXPECT_FATAL(CreateGenStepsByRangeSteps({{-3, -2}, {0, 1}}), "Invalid index");
}

TEST(KQLevelObjectSelectorTest, ForcedTypesComeLowestTypeFirstOncePerStep) {
    RangeSelector range;
    // Ranges of one step leave nothing to chance. Type 8 is due in steps 3 and 5, type 12 in step
    // 3. Each call hands out the lowest type not yet given in this step, and 0 once none is left.
    range.InitWithGenRangeStepMap({{12, {{3, 4}}}, {8, {{3, 4}, {5, 6}}}});
    range.SetStep(3);
    EXPECT_TRUE(range.CanGenerateInThisStep());
    EXPECT_EQ(range.GenerateInThisStep(), 8);
    EXPECT_TRUE(range.CanGenerateInThisStep());
    EXPECT_EQ(range.GenerateInThisStep(), 12);
    EXPECT_FALSE(range.CanGenerateInThisStep());
    EXPECT_EQ(range.GenerateInThisStep(), 0);

    // A new step forgets what was forced.
    range.SetStep(3);
    EXPECT_EQ(range.GenerateInThisStep(), 8);
    range.SetStep(5);
    EXPECT_EQ(range.GenerateInThisStep(), 8);
    EXPECT_EQ(range.GenerateInThisStep(), 0);
    // Step 4 lies just past type 12's list and step 6 just past type 8's. Steps beyond either end
    // have to count as not forced instead of being looked up.
    for (int32_t step : {0, 4, 6, 100, -1, -6}) {
        range.SetStep(step);
        EXPECT_FALSE(range.CanGenerateInThisStep()) << step;
        EXPECT_EQ(range.GenerateInThisStep(), 0) << step;
    }
}

TEST(KQLevelObjectSelectorTest, ClimberStepsFollowTheStep) {
    RangeSelector range;
    EXPECT_FALSE(range.CanGenerateClimberInThisStep());
    // This becomes the list true, false, true, so steps 0 and 2 allow a climber.
    range.InitWithClimberGenRangeStep({{2, 3}, {0, 1}});
    std::vector<bool> allowed;
    for (int32_t step : {-1, 0, 1, 2, 3}) {
        range.SetStep(step);
        allowed.push_back(range.CanGenerateClimberInThisStep());
    }
    EXPECT_EQ(allowed, (std::vector<bool>{false, true, false, true, false}));
}

TEST(KQLevelObjectSelectorTest, RangeSelectorJsonRoundTrips) {
    RangeSelector range;
    range.InitWithGenRangeStepMap({{12, {{1, 2}}}, {8, {{0, 1}, {1, 2}}}});
    range.InitWithClimberGenRangeStep({{1, 2}});
    range.SetStep(1);
    EXPECT_EQ(range.GenerateInThisStep(), 8);
    Json::Value json = range.toJSON();
    EXPECT_EQ(json, JsonOf(R"({"m_iStep": 1, "m_aAlreadyGeneratedTypesInThisStep": [8],
                              "m_aGenerateSteps": [8, [true, true], 12, [false, true]],
                              "m_aClimberGenSteps": [false, true]})"));

    // The types already handed out are saved as well. That is why the restored selector goes on
    // with 12 instead of giving 8 again.
    RangeSelector restored;
    restored.Parse(json);
    EXPECT_EQ(restored.toJSON(), json);
    EXPECT_EQ(restored.GenerateInThisStep(), 12);
    EXPECT_TRUE(restored.CanGenerateClimberInThisStep());

    testing_support::LogCapture log;
    restored.Parse(Json::Value());
    restored.Parse(JsonOf("[1]"));
    EXPECT_EQ(restored.GetStep(), 1);
    EXPECT_TRUE(log.contains("a range selector must be an object", 2));
}

TEST(KQLevelObjectSelectorTest, InitShufflesTheLevelWeightsAndSharesTheMovesOutByWeight) {
    auto level = LevelWithWeights({{1, 10}, {2, 20}, {3, 10}}, {{4, 40}}, 20);
    KQRandomSeed(3);
    ProbSelector selector;
    ASSERT_TRUE(selector.Init(level));

    // The same shuffle drawn by hand: position i swaps with KQRandomNext() % (i + 1).
    KQRandomSeed(3);
    std::vector<KQOBJECT_TYPE> expected{1, 2, 3, 4};
    for (size_t i = 1; i < expected.size(); ++i) {
        std::swap(expected[i], expected[static_cast<size_t>(KQRandomNext()) % (i + 1)]);
    }
    EXPECT_EQ(TypesOf(selector), expected);

    // The weights add up to 80 and there are 20 moves, so weight 10 gets 20 * 10 / 80 = 2.5, cut
    // to 2. Weights 20 and 40 get 5 and 10. The lengths sum to 19, so the last region ends one
    // step before the final move. Each region starts where the one before it ends, in shuffled
    // order.
    const std::map<KQOBJECT_TYPE, int32_t> regionLength{{1, 2}, {2, 5}, {3, 2}, {4, 10}};
    int32_t start = 0;
    for (const ADJUSTED_PROB& entry : selector.GetEntries()) {
        EXPECT_EQ(entry.bIsAngry, entry.iType == 4);
        EXPECT_EQ(entry.iAdjustProb, entry.iProb);
        EXPECT_EQ(entry.iRegionStart, start);
        EXPECT_EQ(entry.iRegionEnd, start + regionLength.at(entry.iType)) << entry.iType;
        start = entry.iRegionEnd;
    }
}

TEST(KQLevelObjectSelectorTest, InitFailsOnceTheLevelIsGone) {
    // The temporary shared_ptr dies at the end of this statement, so the weak_ptr has expired
    // before Init sees it.
    std::weak_ptr<FakeLevelRuntime> gone = std::make_shared<FakeLevelRuntime>();
    ProbSelector selector;
    testing_support::LogCapture log;
    EXPECT_FALSE(selector.Init(gone));
    EXPECT_TRUE(log.contains("The level is gone", 2));
}

TEST(KQLevelObjectSelectorTest, ASingleWeightIsAlwaysDrawn) {
    auto level = LevelWithWeights({}, {{5, 7}});
    ProbSelector selector;
    ASSERT_TRUE(selector.Init(level));
    selector.Reset();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(selector.RandSelectType(), (PROB_ENTRY3{5, true, 7}));
    }
}

TEST(KQLevelObjectSelectorTest, DrawsFollowTheRandomSequenceAndTheRunningSums) {
    auto level = LevelWithWeights({{1, 10}, {2, 30}});
    KQRandomSeed(21);
    ProbSelector selector;
    ASSERT_TRUE(selector.Init(level));
    std::vector<KQOBJECT_TYPE> drawn;
    for (int i = 0; i < 100; ++i) {
        drawn.push_back(selector.RandSelectType().iType);
    }

    KQRandomSeed(21);
    KQRandomNext();  // the shuffle
    const std::vector<ADJUSTED_PROB>& entries = selector.GetEntries();
    for (KQOBJECT_TYPE type : drawn) {
        // The weights 10 and 30 total 40. A pick below the first entry's weight selects that
        // entry, and the shuffle decides whether the limit is 10 or 30.
        long pick = KQRandomNext() % 40;
        EXPECT_EQ(type, pick < entries[0].iAdjustProb ? entries[0].iType : entries[1].iType);
    }
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), 2), std::count(drawn.begin(), drawn.end(), 1));
}

TEST(KQLevelObjectSelectorTest, DrawingNeedsEntriesWithAPositiveTotal) {
    ProbSelector empty;
    testing::internal::CaptureStderr();
    EXPECT_RUNTIME_ERROR(empty.RandSelectType(), "Prop entry must not be empty");
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("FATAL at .*KQLevelObjectSelector\\.cpp:[0-9]+: Prop entry "
                                      "must not be empty\n"));

    // Difficulty 100 takes the whole weight of an unfinished target's type.
    auto level = LevelWithWeights({{3, 10}});
    AddCollectTarget(level, 3, 5, 0);
    level->levelDifficulty = 100;
    ProbSelector selector;
    ASSERT_TRUE(selector.Init(level));
    selector.Reset();
    EXPECT_RUNTIME_ERROR(selector.RandSelectType(), "Total prob must be over 0");
}

TEST(KQLevelObjectSelectorTest, UnfinishedTargetsAreDrawnLessTheHarderTheLevel) {
    auto level = LevelWithWeights({{1, 100}, {2, 100}, {3, 100}, {4, 100}});
    // The factor is 1 - difficulty / 100 * (1 - progress / 2). With difficulty 20 and progress 0.5
    // that is 1 - 0.2 * 0.75 = 0.85. At full progress it would still give 0.9, so a complete
    // target has to be left out for type 3 to keep 100.
    AddCollectTarget(level, 1, 10, 0);   // factor 0.8
    AddCollectTarget(level, 2, 10, 5);   // progress 0.5: factor 0.85
    AddCollectTarget(level, 3, 10, 10);  // complete: no factor
    level->levelDifficulty = 20;
    EXPECT_EQ(AdjustedWeights(level),
              (std::map<KQOBJECT_TYPE, int32_t>{{1, 80}, {2, 85}, {3, 100}, {4, 100}}));

    level->levelDifficulty = 0;
    EXPECT_EQ(AdjustedWeights(level),
              (std::map<KQOBJECT_TYPE, int32_t>{{1, 100}, {2, 100}, {3, 100}, {4, 100}}));
}

TEST(KQLevelObjectSelectorTest, TypesThatMergeIntoATargetTakeTheLastMergedTargetsFactor) {
    // Egg 8 grows into 9, then into 10.
    auto level = LevelWithWeights({{8, 100}, {9, 100}, {1, 100}});
    // Type 8 leads to both targets and takes the factor of 10, the end of the chain, not that of
    // the target added last: 62.5 is cut to 62. The factors are not multiplied. Type 9 is a target
    // itself and keeps its own factor, although it also grows into 10.
    AddCollectTarget(level, 10, 10, 5);  // factor 0.625
    AddCollectTarget(level, 9, 10, 0);   // factor 0.5
    level->levelDifficulty = 50;
    EXPECT_EQ(AdjustedWeights(level),
              (std::map<KQOBJECT_TYPE, int32_t>{{1, 100}, {8, 62}, {9, 50}}));
}

TEST(KQLevelObjectSelectorTest, BossLevelsLowerTheWeaponWeights) {
    auto level = LevelWithWeights({{1, 100}, {2, 100}, {3, 100}});
    level->gameType = 2;
    level->unitTargetValue = 0.1f;
    auto boss = KQTarget::Create(KQTARGET_TYPE_BOSS, level);
    auto data = std::make_shared<KQBossTargetData>();
    data->m_setWeapons = {2, 3};
    ASSERT_TRUE(boss->Init(data));
    boss->GetAsKillBossTarget()->AddDamage(9);  // progress plays no part
    level->targets = {boss};
    // Both weapon types get the flat factor 1 - 30 / 100 = 0.7; type 1 is no weapon and keeps its
    // weight.
    level->levelDifficulty = 30;
    EXPECT_EQ(AdjustedWeights(level),
              (std::map<KQOBJECT_TYPE, int32_t>{{1, 100}, {2, 70}, {3, 70}}));
}

TEST(KQLevelObjectSelectorTest, NegativeDifficultyRaisesTheWeightsWhoseRegionHoldsTheStep) {
    auto level = LevelWithWeights({{1, 100}}, {}, 10);  // region 0 to 10
    // The factor is 1 + 20 / 100, so 100 becomes 120. Both ends of the region count as inside,
    // hence 0 and 10 are raised while -1 and 11 are not.
    level->levelDifficulty = -20;
    for (auto [step, weight] : {std::pair{0, 120}, {10, 120}, {11, 100}, {-1, 100}}) {
        level->SetCurStep(step);
        EXPECT_EQ(AdjustedWeights(level).at(1), weight) << step;
    }
    // A positive difficulty acts through targets, and this level has none.
    level->levelDifficulty = 20;
    level->SetCurStep(5);
    EXPECT_EQ(AdjustedWeights(level).at(1), 100);
}

TEST(KQLevelObjectSelectorTest, AZeroMoveLevelGivesEveryRegionZeroToZero) {
    auto level = LevelWithWeights({{1, 10}, {2, 10}}, {}, 0);
    ProbSelector selector;
    ASSERT_TRUE(selector.Init(level));
    for (const ADJUSTED_PROB& entry : selector.GetEntries()) {
        EXPECT_EQ(entry.iRegionStart, 0);
        EXPECT_EQ(entry.iRegionEnd, 0);
    }
}

TEST(KQLevelObjectSelectorTest, ProbSelectorJsonRoundTripsAndRebuildsWithoutEntries) {
    auto level = LevelWithWeights({{1, 10}, {2, 30}});
    AddCollectTarget(level, 2, 10, 0);
    level->levelDifficulty = 50;
    ProbSelector selector;
    ASSERT_TRUE(selector.Init(level));
    selector.Reset();
    Json::Value json = selector.toJSON();
    ASSERT_EQ(json["m_aProbWithDifficulty"].size(), 2u);
    for (const Json::Value& entry : json["m_aProbWithDifficulty"]) {
        EXPECT_EQ(entry.getMemberNames(),
                  (std::vector<std::string>{"bIsAngry", "iAdjustProb", "iProb", "iRegionEnd",
                                            "iRegionStart", "iType"}));
    }
    // The target takes type 2 from 30 to 15. The adjusted weight is saved next to the plain one,
    // so restoring needs no Reset.
    EXPECT_EQ(ProbSelector(json, level).toJSON(), json);

    // Without saved entries the weights are rebuilt from the level, unadjusted.
    for (const char* saved :
         {R"({})", R"({"m_aProbWithDifficulty": []})", R"({"m_aProbWithDifficulty": 3})", "null"}) {
        ProbSelector rebuilt(JsonOf(saved), level);
        // The rebuilt entries are shuffled, so they are compared without regard to order. The 30
        // shows that the difficulty has not been applied yet.
        std::multiset<int32_t> weights;
        for (const ADJUSTED_PROB& entry : rebuilt.GetEntries()) {
            weights.insert(entry.iAdjustProb);
        }
        EXPECT_EQ(weights, (std::multiset<int32_t>{10, 30})) << saved;
    }
}
