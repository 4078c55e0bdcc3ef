// Set-up of a level and the start of a game.

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelObjectSelector.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQOffboardManager.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeSyncUserDataLayer.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace testing_support {
namespace {

using KQLevelRuntimeTest = LevelRuntimeFixture;

// Walks the normal path in order: set-up, start, one swap, settling. The start takes one life and
// reports level 10 once to the runtime, while the swap takes one of the 20 moves and raises both
// the used moves and the step to 1.
TEST_F(KQLevelRuntimeTest, InitialisesStartsAndPlaysAMove) {
    initialise(PlainLevel(6));
    const int32_t lives = record->GetCurrentLifeCount();
    ASSERT_TRUE(level->StartGame(nullptr));
    EXPECT_TRUE(level->GetInGame());
    EXPECT_EQ(record->GetCurrentLifeCount(), lives - 1);
    EXPECT_EQ(level->GetLeftMoves(), 20);
    EXPECT_EQ(runtime.beganLevels, std::vector<int32_t>{10});

    ASSERT_TRUE(swapSomePossibleMove());
    EXPECT_EQ(level->GetLeftMoves(), 19);
    EXPECT_EQ(level->GetMoveUsed(), 1);
    EXPECT_EQ(level->GetCurStep(), 1);
    EXPECT_GT(settle(), 0);
    EXPECT_FALSE(HasLineOfThree(*level->GetCellMap()));
    // Type 0 marks an empty square here, as the boom boost test shows for squares laid out as -1,
    // so a type of at least 1 on each square means that settling refilled the gaps the erased line
    // left.
    for (KQOBJECT_TYPE type : BoardTypes(*level->GetCellMap())) {
        EXPECT_GE(type, 1);
    }
}

TEST_F(KQLevelRuntimeTest, StartHidesTheSyncIndicator) {
    FakeSyncUserDataLayer layer;
    // The start reaches the layer through the runtime's animation, so both are linked before
    // StartGame. Comparing the whole journal also proves that the indicator is hidden once and
    // that the start makes no other call on the layer.
    runtime.animation = std::make_shared<KQAnimation>();
    runtime.animation->SetSyncUserDataLayer(&layer);
    initialise(PlainLevel(4));
    ASSERT_TRUE(level->StartGame(nullptr));
    EXPECT_EQ(layer.calls, CallJournal{"setVisible false"});
}

TEST_F(KQLevelRuntimeTest, NoStartWithoutLives) {
    // DecreaseLife returns false once there is nothing left to take, so the empty loop drains the
    // record whatever number of lives it began with.
    while (record->DecreaseLife()) {
    }
    ASSERT_EQ(record->GetCurrentLifeCount(), 0);
    initialise(PlainLevel(4));
    LogCapture log;
    EXPECT_FALSE(level->StartGame(nullptr));
    EXPECT_TRUE(log.contains("No more lives!"));
    // A refused start leaves the move count at 0, where a successful one would have set it to 20.
    EXPECT_EQ(level->GetLeftMoves(), 0);
}

// The fight is paid at the start; a start that cannot pay it takes no life.
TEST_F(KQLevelRuntimeTest, AnUnaffordableBossFightFailsTheStartAndKeepsTheLife) {
    row.m_iLevelType = KQLEVEL_TYPE_BOSS;
    row.m_iFruitCost = 10;
    bindWorldTable();
    KQLevelData boss = BossLevel(4, 40, {2});
    initialise(boss);
    // The fight level is chosen between set-up and start, because the start is what charges the
    // cost of 10 fruits.
    ASSERT_TRUE(level->SetBossFightLevel(KQBOSS_FIGHT_LEVEL_1));
    const int32_t lives = record->GetCurrentLifeCount();

    // One fruit short of the cost of 10: the start must fail without touching the fruits or the
    // life.
    record->SetFruitCount(9);
    LogCapture log;
    EXPECT_FALSE(level->StartGame(nullptr));
    EXPECT_TRUE(log.contains("failed to setup a new game!"));
    EXPECT_EQ(record->GetCurrentLifeCount(), lives);
    EXPECT_EQ(record->GetFruitCount(), 9);

    // The same level object starts after its failed attempt, so a refused start must leave it
    // usable. This time 25 - 10 leaves 15 fruits and one life is gone.
    record->SetFruitCount(25);
    EXPECT_TRUE(level->StartGame(nullptr));
    EXPECT_EQ(record->GetCurrentLifeCount(), lives - 1);
    EXPECT_EQ(record->GetFruitCount(), 15);
}

// A wrong level type ends in a fatal error with this message, not in a false return that a caller
// could overlook.
TEST_F(KQLevelRuntimeTest, SettingAFightLevelOutsideABossLevelIsFatal) {
    initialise(PlainLevel(4));
    EXPECT_FATAL(level->SetBossFightLevel(KQBOSS_FIGHT_LEVEL_1), "Must be boss level!");
}

// With 3 initial moves the two move boosts give 3 + 5 + 2 = 10. The seconds boost has no effect in
// a level counted in moves, so it stays unused and its item stays in the record.
TEST_F(KQLevelRuntimeTest, ExtraMoveBoostsAddUpAndTheFirstSwapCountsFromTheInitialMoves) {
    row.m_aBoostItems = {true, false, false, false};
    record->AddBoostItem(KQBOOST_ITEM_PLUS5_MOVES);
    record->AddBoostItem(KQBOOST_ITEM_PLUS2_MOVES);
    record->AddBoostItem(KQBOOST_ITEM_PLUS15_SECONDS);
    KQLevelData data = PlainLevel(6);
    data.m_iInitMoveCount = 3;
    initialise(data);
    ASSERT_TRUE(level->StartGame(nullptr));
    EXPECT_EQ(level->GetLeftMoves(), 10);
    EXPECT_TRUE(level->IsBoosterUsed(KQBOOST_ITEM_PLUS5_MOVES));
    EXPECT_TRUE(level->IsBoosterUsed(KQBOOST_ITEM_PLUS2_MOVES));
    EXPECT_FALSE(level->IsBoosterUsed(KQBOOST_ITEM_PLUS15_SECONDS));
    EXPECT_EQ(record->GetBoostItemCount(KQBOOST_ITEM_PLUS5_MOVES), 0);
    EXPECT_EQ(record->GetBoostItemCount(KQBOOST_ITEM_PLUS2_MOVES), 0);
    EXPECT_EQ(record->GetBoostItemCount(KQBOOST_ITEM_PLUS15_SECONDS), 1);

    // The swap takes the count from 10 to 9, and 3 - 9 gives the step of -6 expected below. Boosts
    // raise the moves left but not the initial moves, which is why the step can be negative.
    ASSERT_TRUE(swapSomePossibleMove());
    // Initial moves minus moves left: beyond every step list.
    EXPECT_EQ(level->GetRangeSelector().GetStep(), -6);
}

// The mirror case of the move boosts: mode 1 makes the level run on time, so 60 + 15 gives 75
// seconds. The five-move boost is not applied, which keeps the moves at 20 and its item in the
// record.
TEST_F(KQLevelRuntimeTest, InTimeModeTheBoostGivesFifteenSeconds) {
    row.m_aBoostItems = {true, false, false, false};
    record->AddBoostItem(KQBOOST_ITEM_PLUS5_MOVES);
    record->AddBoostItem(KQBOOST_ITEM_PLUS15_SECONDS);
    KQLevelData data = PlainLevel(4);
    data.m_iMode = 1;
    data.m_iSeconds = 60;
    initialise(data);
    ASSERT_TRUE(level->StartGame(nullptr));
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), 75);
    EXPECT_EQ(level->GetLeftMoves(), 20);
    EXPECT_TRUE(level->IsBoosterUsed(KQBOOST_ITEM_PLUS15_SECONDS));
    EXPECT_EQ(record->GetBoostItemCount(KQBOOST_ITEM_PLUS5_MOVES), 1);
}

// Type 12 is what the boost puts on the board. The count must be exactly 3, so the board may hold
// no other object of that type when the game starts.
TEST_F(KQLevelRuntimeTest, TheBoomBoostReplacesThreeMovableObjectsOrAllOfFewer) {
    row.m_aBoostItems = {false, false, true, false};
    record->AddBoostItem(KQBOOST_ITEM_BOOMS);
    initialise(PlainLevel(6));
    ASSERT_TRUE(level->StartGame(nullptr));
    std::vector<KQOBJECT_TYPE> types = BoardTypes(*level->GetCellMap());
    EXPECT_EQ(std::count(types.begin(), types.end(), 12), 3);
    EXPECT_TRUE(level->IsBoosterUsed(KQBOOST_ITEM_BOOMS));
    EXPECT_EQ(record->GetBoostItemCount(KQBOOST_ITEM_BOOMS), 0);

    // The first start used up the item, so the second level needs a new one. Its 3 x 3 board has
    // only two objects, fewer than the three wanted: both become 12 and the empty squares stay 0.
    record->AddBoostItem(KQBOOST_ITEM_BOOMS);
    initialise(PlainLevel(3, {1, 2, -1, -1, -1, -1, -1, -1, -1}));
    ASSERT_TRUE(level->StartGame(nullptr));
    types = BoardTypes(*level->GetCellMap());
    EXPECT_EQ(types, (std::vector<KQOBJECT_TYPE>{12, 12, 0, 0, 0, 0, 0, 0, 0}));
}

// The purchase moves from the record to the level: the start sets it on the level and clears it in
// the record, so a later level cannot take the same purchase again.
TEST_F(KQLevelRuntimeTest, TheClampBoughtBeforeTheLevelIsTakenOnce) {
    row.m_aBoostItems = {false, true, false, false};
    record->SetBuyClampBeforeLevel(true);
    initialise(PlainLevel(4));
    ASSERT_TRUE(level->StartGame(nullptr));
    EXPECT_TRUE(level->IsBuyPreClamp());
    EXPECT_FALSE(record->GetBuyClampBeforeLevel());
}

TEST_F(KQLevelRuntimeTest, WithoutLevelLogicNoBoostIsUsed) {
    row.m_aBoostItems = {true, true, true, true};
    record->AddBoostItem(KQBOOST_ITEM_PLUS5_MOVES);
    // Built by hand because Initialize alone attaches no level logic. All boosts are allowed by
    // the row, yet the moves stay at 20 instead of 25 and the item is kept.
    level = KQLevelRuntime::Create();
    level->Initialize(nullptr, PlainLevel(4), record, &row);
    LogCapture log;
    ASSERT_TRUE(level->StartGame(nullptr));
    EXPECT_TRUE(log.contains("No level logic, so do not use boost items"));
    EXPECT_EQ(level->GetLeftMoves(), 20);
    EXPECT_EQ(record->GetBoostItemCount(KQBOOST_ITEM_PLUS5_MOVES), 1);
}

// Plays the level as the level tools do: no game runtime, no level logic, the random
// strategy's moves until the level allows no more. The level at the end.
std::shared_ptr<KQLevelRuntime> PlayHeadless(long seed) {
    // Both random generators and the object id counter are reset before the level is created,
    // since any of them left over from an earlier play could make the same seed give another
    // result.
    KQRandomSeed(seed);
    KQSetTwisterSeed(static_cast<uint32_t>(seed));
    KQObject::SetNextID(1);
    LEVEL_WORLD_TABLE_ENTRY entry;
    entry.m_ID = 10;
    const std::shared_ptr<KQLevelRuntime> level = KQLevelRuntime::Create();
    level->Initialize(nullptr, PlainLevel(6), KQUserData::Create(), &entry);
    // A function that returns a value cannot use ASSERT_TRUE, so the failure is recorded and the
    // level returned, which keeps the pointer valid for the callers that dereference it.
    if (!level->StartGame(nullptr)) {
        ADD_FAILURE() << "no start";
        return level;
    }
    while (level->CanCalculatorMove()) {
        const KQOBJECT_POSSIBLEMOVE move = level->FindNextPossibleMove(KQERASE_STRATEGY_RANDOM);
        // The object is tested first, since without one there is no cell to ask for an index.
        // SwitchCell returns 0 for an accepted swap; after anything else the loop must stop,
        // because a move that is never spent could keep it running forever.
        if (!move.m_pObject || level->SwitchCell(move.m_pObject->GetParentCell()->GetIndex(),
                                                 move.m_kDestIndex) != 0) {
            ADD_FAILURE() << "no move accepted";
            break;
        }
        // Each step yields the next until null means the board is at rest. The next move is
        // searched only then, on a settled board.
        for (auto step = level->Stablize(); step; step = step->Stablize()) {
        }
    }
    return level;
}

// A played level came to rest with a full board after at least one move.
void ExpectPlayedToRest(const KQLevelRuntime& level) {
    EXPECT_GT(level.GetMoveUsed(), 0);
    // Either ending is valid, as the random moves may finish the targets or run out first.
    EXPECT_TRUE(level.IsAllCollectTargetsFinished() || level.IsOutOfMove());
    EXPECT_FALSE(HasLineOfThree(*level.GetCellMap()));
    for (KQOBJECT_TYPE type : BoardTypes(*level.GetCellMap())) {
        EXPECT_GE(type, 1);
    }
}

TEST(KQLevelRuntimeSimulationTest, PlaysWithoutGameRuntimeOrLevelLogic) {
    KQGameRuntime::SetInstance(nullptr);
    LogCapture log;
    const std::shared_ptr<KQLevelRuntime> level = PlayHeadless(3);
    EXPECT_TRUE(log.contains("simulation mode"));
    EXPECT_TRUE(level->GetItems().empty());
    ExpectPlayedToRest(*level);
}

// Plays share no state: each thread's play is the one a single thread plays with its seed.
TEST(KQLevelRuntimeSimulationTest, ParallelPlaysMatchTheirSequentialRuns) {
    // Clears the global runtime, so that nothing set by another test takes part in the play.
    KQGameRuntime::SetInstance(nullptr);
    constexpr long kPlays = 6;
    std::vector<std::vector<KQOBJECT_TYPE>> sequential;
    std::vector<int32_t> sequentialScores;
    for (long seed = 1; seed <= kPlays; ++seed) {
        const std::shared_ptr<KQLevelRuntime> level = PlayHeadless(seed);
        sequential.push_back(BoardTypes(*level->GetCellMap()));
        sequentialScores.push_back(level->GetTotalScore());
    }
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates under them.
    std::vector<std::shared_ptr<KQLevelRuntime>> levels(kPlays);
    std::vector<std::thread> threads;
    for (long seed = 1; seed <= kPlays; ++seed) {
        // The seed is captured by value because the loop changes it while threads are running.
        // PlayHeadless seeds inside the new thread, so the results match only if the generators
        // and the id counter are not disturbed by the other plays.
        threads.emplace_back([&levels, seed] { levels[seed - 1] = PlayHeadless(seed); });
    }
    // Joining makes the results visible to this thread before they are read, and destroying a
    // thread that is still joinable would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (long seed = 1; seed <= kPlays; ++seed) {
        // Seeds run from 1 to 6 and indices from 0 to 5, hence the subtraction.
        const KQLevelRuntime& level = *levels[static_cast<size_t>(seed - 1)];
        ExpectPlayedToRest(level);
        EXPECT_EQ(BoardTypes(*level.GetCellMap()), sequential[static_cast<size_t>(seed - 1)])
            << "seed " << seed;
        EXPECT_EQ(level.GetTotalScore(), sequentialScores[static_cast<size_t>(seed - 1)]);
    }
}

}  // namespace
}  // namespace testing_support
