/*
 * Checks that a default-made cell index equals the invalid index.
 */
#include "Classes/MatchKernel/KQBaseDef.h"

#include <gtest/gtest.h>

TEST(KQBaseDefTest, DefaultIndexIsTheInvalidIndex) {
    EXPECT_EQ(KQCELLINDEX(), KQCELLINDEX::InvalidIndex);
}
