// Set-up of a level and the start of a game.

#include "Classes/MatchKernel/KQLevelRuntime.h"

#include <gtest/gtest.h>

#include <climits>

#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQGameRuntime.h"
#include "Classes/MatchKernel/KQItem.h"
#include "Classes/MatchKernel/KQOffboardManager.h"
#include "Classes/MatchKernel/KQRandom.h"
#include "Classes/MatchKernel/KQTarget.h"
#include "support/Fatal.h"
#include "support/LevelRuntimeFixture.h"
#include "support/LogCapture.h"

namespace testing_support {
namespace {

using KQLevelRuntimeTest = LevelRuntimeFixture;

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
    for (KQOBJECT_TYPE type : BoardTypes(*level->GetCellMap())) {
        EXPECT_GE(type, 1);
    }
}

// The level tools play without a game runtime, a presentation or level progression.
TEST(KQLevelRuntimeSimulationTest, PlaysWithoutGameRuntimeOrLevelLogic) {
    KQGameRuntime::SetInstance(nullptr);
    const std::shared_ptr<KQUserData> userData = KQUserData::Create();
    LEVEL_WORLD_TABLE_ENTRY entry;
    entry.m_ID = 10;
    const std::shared_ptr<KQLevelRuntime> level = KQLevelRuntime::Create();
    LogCapture log;
    ASSERT_TRUE(level->Initialize(nullptr, PlainLevel(5), userData, &entry));
    EXPECT_TRUE(log.contains("simulation mode"));
    EXPECT_TRUE(level->GetItems().empty());
    ASSERT_TRUE(level->StartGame(nullptr));
    int32_t moves = 0;
    while (level->CanCalculatorMove() && moves < 30) {
        const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
        ASSERT_NE(move.m_pObject, nullptr);
        ASSERT_EQ(level->SwitchCell(move.m_pObject->GetParentCell()->GetIndex(), move.m_kDestIndex),
                  0);
        for (auto step = level->Stablize(); step; step = step->Stablize()) {
        }
        ++moves;
    }
    EXPECT_GT(moves, 0);
    EXPECT_EQ(level->GetMoveUsed(), moves);
    EXPECT_GT(level->GetTotalTargetCollected(), 0);
}

}  // namespace
}  // namespace testing_support
