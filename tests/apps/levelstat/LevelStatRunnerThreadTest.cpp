// Plays of one level on several threads at once: nothing a play touches may be shared
// unguarded (run under ThreadSanitizer by the tsan preset).

#include <gtest/gtest.h>

#include <vector>

#include "apps/levelstat/LevelStatRunner.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/LevelRuntimeFixture.h"

namespace {

TEST(LevelStatRunnerThreadTest, FourThreadsPlayAsOneDoes) {
    KQLevelData data = testing_support::PlainLevel(8);
    data.m_iInitMoveCount = 8;
    std::vector<LevelPlay> parallel;
    std::vector<LevelPlay> serial;
    std::string error;
    ASSERT_TRUE(LevelStatRunner(4).Run(
        data, 8, 3, [](int) {}, parallel, error))
        << error;
    ASSERT_TRUE(LevelStatRunner(1).Run(data, 8, 3, {}, serial, error)) << error;
    ASSERT_EQ(parallel.size(), serial.size());
    for (size_t i = 0; i < serial.size(); ++i) {
        EXPECT_EQ(StyledJsonText(parallel[i].result.toJSON()),
                  StyledJsonText(serial[i].result.toJSON()))
            << i;
        EXPECT_EQ(parallel[i].movesUsed, serial[i].movesUsed) << i;
    }
}

}  // namespace
