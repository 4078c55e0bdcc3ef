/*
 * Checks that each way of filling a use result refuses a null step by returning false and leaves
 * the step, square and object members empty.
 */
#include "Classes/MatchKernel/Runtime/Items/KQItemUseResult.h"

#include <gtest/gtest.h>

// The filled results are checked through the items that make them (KQItemTest).

TEST(KQItemUseResultTest, WithoutAStepNothingIsFilled) {
    // Constructed as a success on purpose: the result code does not stand in for a step.
    KQItemUseResult result(KQITEM_USE_SUCCESS, KQITEM_ERASE_CELL);
    EXPECT_FALSE(result.InitAsCellResult({1, 1}, nullptr));
    EXPECT_FALSE(result.InitAsEraseResult(nullptr));
    EXPECT_FALSE(result.InitAsPlusResult(nullptr));
    EXPECT_FALSE(result.InitAsMakeHappyResult(nullptr));
    EXPECT_EQ(result.m_pStep, nullptr);
    EXPECT_EQ(result.m_pCellStep, nullptr);
    EXPECT_TRUE(result.m_aCells.empty());
    EXPECT_TRUE(result.m_aObjects.empty());
}
