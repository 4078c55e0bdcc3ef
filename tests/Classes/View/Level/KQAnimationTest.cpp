/*
 * Checks the base presentation directly on a level, with no stage or board view: swaps and ticks
 * are passed on to the level, and state changes to a callback.
 */
#include "Classes/View/Level/KQAnimation.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace testing_support {
namespace {

using KQAnimationTest = LevelRuntimeFixture;

TEST_F(KQAnimationTest, SwitchesCellsGivenAsLinearNumbersThroughTheLevel) {
    KQAnimation animation;
    LogCapture log;
    // Before SetLevelRuntime there is nothing to swap in, so the call answers 1 and logs instead
    // of failing hard.
    EXPECT_EQ(animation.SwitchObject(0, 1), 1);
    EXPECT_TRUE(log.contains("No level to switch objects in"));

    initialise(PlainLevel(6));
    ASSERT_TRUE(level->StartGame(nullptr));
    animation.SetLevelRuntime(level);
    const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
    ASSERT_NE(move.m_pObject, nullptr);
    const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
    const KQCELLINDEX to = move.m_kDestIndex;
    // Rows are 8 cells apart in the linear number even on this smaller board: (2, 1) is 2 + 8 * 1
    // = 10. Answer 0 means accepted, which uses up one move.
    EXPECT_EQ(animation.SwitchObject(from.x + 8 * from.y, to.x + 8 * to.y), 0);
    EXPECT_EQ(level->GetMoveUsed(), 1);
}

TEST_F(KQAnimationTest, StateChangesReachTheCallbackAndTheTickReachesTheLevel) {
    KQAnimation animation;
    std::vector<int32_t> states;
    animation.SetStateCallback([&states](int32_t state) { states.push_back(state); });
    animation.ChangeState(3);
    animation.setState(0);  // without its entry work: no callback
    EXPECT_EQ(states, std::vector<int32_t>{3});
    EXPECT_EQ(animation.getState(), 0);

    KQLevelData data = PlainLevel(4);
    data.m_iMode = 1;
    data.m_iSeconds = 30;
    initialise(data);
    ASSERT_TRUE(level->StartGame(nullptr));
    animation.SetLevelRuntime(level);
    // One tick of 2 s takes the level's 30 s to 28.
    animation.Update(2);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), 28);
}

}  // namespace
}  // namespace testing_support
