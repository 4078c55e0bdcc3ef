/*
 * Checks a newly created level's defaults: it has an initial move count, but no moves left and no
 * board yet.
 */
#include "Classes/MatchKernel/KQLevelRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(KQLevelRuntimeTest, ANewRuntimeHasOneInitialMoveAndNoBoard) {
    const std::shared_ptr<KQLevelRuntime> level = KQLevelRuntime::Create();
    EXPECT_EQ(level->GetInitMoveCount(), 1);
    EXPECT_EQ(level->GetLeftMoves(), 0);
    EXPECT_EQ(level->GetCellMap(), nullptr);
    EXPECT_FALSE(level->GetInGame());
}

}  // namespace
