// Plays of one level, and of a sweep over levels, on several threads at once: nothing a play
// touches may be shared unguarded (run under ThreadSanitizer by the tsan preset).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "apps/levelstat/LevelStatRunner.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace {

// Squares under a gap fill only diagonally, so the plays take the fill's two-sided
// diagonal choices, whose alternation must not carry over from a thread's earlier play.
KQLevelData LevelWithGap() {
    KQLevelData data = testing_support::PlainLevel(8);
    std::vector<KQCellData5> cells = data.m_CellMapData.GetCellData();
    for (int32_t x : {1, 3, 5}) {
        cells[static_cast<size_t>(x + 8 * 3)].m_iCellType = 0;
    }
    data.m_CellMapData.SetCellData(8, cells);
    return data;
}

struct NamedLevel {
    const char* name;
    KQLevelData (*make)();
};

void PrintTo(const NamedLevel& level, std::ostream* out) {
    *out << level.name;
}

class LevelStatRunnerThreadTest : public testing::TestWithParam<NamedLevel> {};

TEST_P(LevelStatRunnerThreadTest, FourThreadsPlayAsOneDoes) {
    KQLevelData data = GetParam().make();
    data.m_iInitMoveCount = 8;
    std::vector<LevelPlay> parallel;
    std::vector<LevelPlay> serial;
    std::string error;
    ASSERT_TRUE(LevelStatRunner(4).Run(
        data, 8, 12, [](int) {}, parallel, error))
        << error;
    ASSERT_TRUE(LevelStatRunner(1).Run(data, 8, 12, {}, serial, error)) << error;
    ASSERT_EQ(parallel.size(), serial.size());
    for (size_t i = 0; i < serial.size(); ++i) {
        EXPECT_EQ(StyledJsonText(parallel[i].result.toJSON()),
                  StyledJsonText(serial[i].result.toJSON()))
            << i;
        EXPECT_EQ(parallel[i].movesUsed, serial[i].movesUsed) << i;
    }
}

TEST_P(LevelStatRunnerThreadTest, FourThreadsShareTheSweepsPlaysAsOneDoes) {
    KQLevelData data = GetParam().make();
    data.m_iInitMoveCount = 6;
    const std::vector<const KQLevelData*> levels = {&data, &data, &data};
    const auto sweep = [&](int threads) {
        std::vector<std::string> texts;
        std::string error;
        EXPECT_TRUE(LevelStatRunner(threads).RunLevels(
            levels, 4, 12, [](size_t, int) {},
            [&texts](size_t, const LevelStatOutcome& outcome) {
                for (const LevelPlay& play : outcome.plays) {
                    texts.push_back(StyledJsonText(play.result.toJSON()) +
                                    std::to_string(play.movesUsed));
                }
                return true;
            },
            error))
            << error;
        return texts;
    };
    const std::vector<std::string> serial = sweep(1);
    EXPECT_EQ(serial.size(), 12u);
    EXPECT_EQ(sweep(4), serial);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelStatRunnerThreadTest,
    testing::Values(NamedLevel{"Plain", [] { return testing_support::PlainLevel(8); }},
                    NamedLevel{"Gap", &LevelWithGap}),
    [](const testing::TestParamInfo<NamedLevel>& level) { return level.param.name; });

}  // namespace
