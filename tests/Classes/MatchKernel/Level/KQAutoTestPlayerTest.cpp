#include "Classes/MatchKernel/Level/KQAutoTestPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "support/LogCapture.h"
#include "support/Runtime/DemoLevelTable.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace {

using testing_support::LogCapture;

// The demo world levels with a move budget, in table order, from the staged data package.
class KQAutoTestPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_demo.Open(KQ_DEMO_ASSET_ROOT));
        KQRandomSeed(267);
        KQSetTwisterSeed(267);
        KQObject::SetNextID(1);
    }

    std::vector<KQAutoTestPlayer::Level> DemoLevels() const {
        std::vector<KQAutoTestPlayer::Level> levels;
        for (const testing_support::PlayableLevel& level : m_demo.PlayableLevels()) {
            levels.push_back(
                {level.row->m_ID, "Level " + std::to_string(level.row->m_iShowId), *level.data});
        }
        return levels;
    }

    testing_support::DemoLevelTable m_demo;
};

TEST_F(KQAutoTestPlayerTest, TheWorldMapModePlaysEveryDemoLevelOnceWonOrPassed) {
    const std::vector<KQAutoTestPlayer::Level> levels = DemoLevels();
    ASSERT_GE(levels.size(), 15u);
    KQAutoTestPlayer player(levels, KQERASE_STRATEGY_TARGET_FIRST);
    KQAutoTest autoTest(KQAutoTest::kModeWorldMap, &player);
    LogCapture log;
    player.Run(autoTest, 200);
    ASSERT_TRUE(player.IsDone());

    // A play is won, or it ran out of moves with its one purchase bought and was refused the
    // second (logged with the level's show id): either way the map moves on.
    const std::vector<KQAutoTestPlayer::Play>& plays = player.GetPlays();
    ASSERT_EQ(plays.size(), levels.size());
    int failed = 0;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        SCOPED_TRACE(levels[i].showId);
        EXPECT_EQ(plays[i].levelId, levels[i].id);
        EXPECT_LE(plays[i].boughtMoves, 1);
        if (!plays[i].won) {
            ++failed;
            EXPECT_EQ(plays[i].boughtMoves, 1);
            EXPECT_TRUE(log.contains("auto test failed (out of move) at " + levels[i].showId, 2));
        }
    }
    EXPECT_GT(failed, 0) << "no play ran out of moves";
    EXPECT_GT(std::count_if(plays.begin(), plays.end(), [](const auto& play) { return play.won; }),
              0);
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.starts_with("auto test failed (out of move)");
                            }),
              failed);
}

TEST_F(KQAutoTestPlayerTest, ModesThatDoNotStartWorldLevelsPlayNothing) {
    for (int32_t mode :
         {KQAutoTest::kModeOff, KQAutoTest::kModeEventMap, KQAutoTest::kModeClimbers}) {
        for (int32_t viewState : {0, KQAutoTest::kViewStateEventMap}) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(viewState));
            KQAutoTestPlayer player(DemoLevels(), KQERASE_STRATEGY_TARGET_FIRST);
            player.SetViewState(viewState);
            KQAutoTest autoTest(mode, &player);
            player.Run(autoTest, 20);
            EXPECT_TRUE(player.GetPlays().empty());
            EXPECT_FALSE(player.IsDone());
        }
    }
}

TEST_F(KQAutoTestPlayerTest, ALevelFailedWithoutItsPurchasesUsedIsRetried) {
    // Two by two squares never line up three: each play ends on a failed shuffle at once, no
    // purchase is asked for, and the test never passes the level.
    std::vector<KQAutoTestPlayer::Level> levels = {{7, "Level 7", testing_support::PlainLevel(2)},
                                                   DemoLevels().front()};
    KQAutoTestPlayer player(levels, KQERASE_STRATEGY_TARGET_FIRST);
    KQAutoTest autoTest(KQAutoTest::kModeWorldMap, &player);
    player.Run(autoTest, 6);
    EXPECT_EQ(player.GetPlays(), (std::vector<KQAutoTestPlayer::Play>(6, {7, false, 0})));
    EXPECT_FALSE(player.IsDone());
}

}  // namespace
