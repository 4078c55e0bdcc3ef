// Reward expansion, merging, limits, the seeded draw and the handlers of the target kinds.
#include "Classes/MatchKernel/Economy/Stores/KQRewardLogicImpl.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeServerLog.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace {

using testing_support::FakeServerLogScope;
using testing_support::LogCapture;

// Tests refer to these rows by id, so changing a row changes their expected sums. A combine_and
// row lists member ids that are all granted, and a combine_or row lists ids to choose from, each
// with an optional weight after a colon. Row 12 names itself to form a cycle, and row 16 has a
// target without a handler.
constexpr const char* kRows = R"([
    {"reward_id": 1, "target": "user_fruit", "target_name": "fruit", "target_count": 10,
     "reason": "fruit"},
    {"reward_id": 2, "target": "user_fruit", "target_name": "fruit", "target_count": 10},
    {"reward_id": 3, "target": "combine_and", "target_name": "1,2,2", "reason": "bundle"},
    {"reward_id": 4, "target": "user_life", "target_name": "life", "target_count": 1,
     "count_limit": 1},
    {"reward_id": 5, "target": "user_crystal", "target_name": "crystal", "target_count": 5},
    {"reward_id": 6, "target": "user_moongrass", "target_name": "moongrass", "target_count": 2},
    {"reward_id": 7, "target": "combine_or", "target_name": "5:1,6:3"},
    {"reward_id": 8, "target": "combine_or", "target_name": "5,6"},
    {"reward_id": 9, "target": "combine_or", "target_name": "5:0,6:1"},
    {"reward_id": 10, "target": "combine_or", "target_name": "5:0,6:0"},
    {"reward_id": 11, "target": "combine_and", "target_name": "4,1,3", "reason": "gift"},
    {"reward_id": 12, "target": "combine_and", "target_name": "12,12"},
    {"reward_id": 13, "target": "user_boost_item", "target_name": "bomb_preparing",
     "target_count": 3},
    {"reward_id": 14, "target": "level_move", "target_name": "moves", "target_count": 5},
    {"reward_id": 15, "target": "level_seconds", "target_name": "seconds", "target_count": 15},
    {"reward_id": 16, "target": "golden_ticket", "target_name": "x", "target_count": 1},
    {"reward_id": 17, "target": "user_item", "target_name": "line_eliminate", "target_count": 2,
     "refresh_type": "day", "count_limit": 1},
    {"reward_id": 18, "target": "user_balloon_item", "target_name": "type_eliminate_in_balloon",
     "target_count": 2},
    {"reward_id": 19, "target": "no_heart_mode", "target_name": "hearts", "target_count": 3600},
    {"reward_id": 20, "target": "user_max_life", "target_name": "life", "target_count": 1,
     "extra_limit": "campaign,2"}])";

// Loads the reward rows into a real table and runs the logic against the fixture's user record and
// level. Each test starts with freshly built logic and the same random seed, so counts and draws
// don't depend on the tests before it.
class KQRewardLogicImplTest : public testing_support::LevelRuntimeFixture {
protected:
    void SetUp() override {
        LevelRuntimeFixture::SetUp();
        // The package has to be installed before Load, which reads the table from it by path.
        installPackage({{"tables/reward.json", std::string(R"({"objects": )") + kRows + "}"}});
        table = std::make_shared<KQRewardTable>();
        table->Load("tables/reward.json");
        // The level is passed as a function, not a value, so the logic also sees a level that a
        // test creates after SetUp.
        logic = std::make_shared<KQRewardLogicImpl>([this] { return level; });
        ASSERT_TRUE(logic->Init(record, table));
        logic->InitWhenUserLogin();
        // A fixed seed makes the draws repeatable, so the tolerances in the draw test can't fail
        // by chance from run to run.
        KQRandomSeed(20231224);
    }
    void TearDown() override {
        // The generator's state lives outside the fixture, so it is reset here to keep the seed
        // from reaching other tests.
        KQResetRandomForTests();
        LevelRuntimeFixture::TearDown();
    }

    // Executes the reward and turns each granted row into "id target count reason". An empty
    // reason leaves a trailing space, as in "4 user_life 1 ". The grants are real: the user record
    // changes with every call.
    std::vector<std::string> granted(int32_t rewardId) {
        std::vector<REWARD_TABLE_ENTRY> rows;
        logic->ExecuteReward(rewardId, rows);
        std::vector<std::string> texts;
        for (const REWARD_TABLE_ENTRY& entry : rows) {
            texts.push_back(std::to_string(entry.m_iRewardId) + " " + entry.m_strTarget + " " +
                            std::to_string(entry.m_iTargetCount) + " " + entry.m_strReason);
        }
        return texts;
    }
    // How often each member id comes out of n expansions of the reward.
    std::map<int32_t, int> draws(int32_t rewardId, int n) {
        std::map<int32_t, int> counts;
        for (int i = 0; i < n; ++i) {
            // FlattenEntryId only expands the reward and grants nothing, so thousands of rounds
            // leave the record and its limits untouched. An id that is never drawn has no key in
            // the result.
            for (int32_t id : logic->FlattenEntryId(rewardId)) {
                ++counts[id];
            }
        }
        return counts;
    }

    std::shared_ptr<KQRewardTable> table;
    std::shared_ptr<KQRewardLogicImpl> logic;
};

TEST_F(KQRewardLogicImplTest, EqualGrantsOfACombinationMergeUnderItsReason) {
    const int32_t fruit = record->GetFruitCount();

    EXPECT_EQ(logic->FlattenEntryId(3), (std::vector<int32_t>{1, 2, 2}));
    // Three grants of 10 become one row of 30. It keeps the id of the first member but takes the
    // reason of the combination, so "fruit" gives way to "bundle".
    EXPECT_EQ(granted(3), (std::vector<std::string>{"1 user_fruit 30 bundle"}));

    EXPECT_EQ(record->GetFruitCount(), fruit + 30);
    // The count belongs to the id that was executed; members granted through a combination aren't
    // counted under their own ids.
    EXPECT_EQ(record->GetRewardCount(3), 1);
    EXPECT_EQ(record->GetRewardCount(1), 0);
}

// A member whose limit is reached is left out; the combination's own count still grows.
TEST_F(KQRewardLogicImplTest, LimitsHoldPerIdAndForMembers) {
    EXPECT_EQ(granted(4), (std::vector<std::string>{"4 user_life 1 "}));
    EXPECT_TRUE(granted(4).empty());
    EXPECT_FALSE(logic->ExecuteReward(4, nullptr));
    // All three attempts are counted, although the limit of 1 let only the first one grant
    // anything.
    EXPECT_EQ(record->GetRewardCount(4), 3);

    // Member 4 has used up its limit and drops out. Member 1 gives 10 and the nested combination 3
    // gives 30, which merge to 40 under the outermost reason, "gift".
    EXPECT_EQ(granted(11), (std::vector<std::string>{"1 user_fruit 40 gift"}));
    EXPECT_EQ(record->GetRewardCount(11), 1);
    EXPECT_FALSE(logic->IsRewardEnabled(99));
}

TEST_F(KQRewardLogicImplTest, ACampaignHasItsOwnLimit) {
    // The extra_limit "campaign,2" allows two grants for each campaign: two runs exhaust campaign
    // 7 and leave campaign 8 open. Reward 5 has no such limit and stays enabled, while the unknown
    // id 99 is disabled.
    EXPECT_TRUE(logic->IsCampaignRewardEnabled(20, 7));
    logic->ExecuteCampaignRewardAndPopUp(20, 7);
    logic->ExecuteCampaignRewardAndPopUp(20, 7);

    EXPECT_FALSE(logic->IsCampaignRewardEnabled(20, 7));
    EXPECT_TRUE(logic->IsCampaignRewardEnabled(20, 8));
    EXPECT_TRUE(logic->IsCampaignRewardEnabled(5, 7));
    EXPECT_FALSE(logic->IsCampaignRewardEnabled(99, 7));
}

// The draw takes its lowest and highest value half as often as each value between: with
// weights 1 and 3 over the values 0..3 member 5 comes one time in six.
TEST_F(KQRewardLogicImplTest, AWeightedChoiceDrawsByTheGamesGenerator) {
    const std::map<int32_t, int> weighted = draws(7, 6000);
    // One in six of 6000 draws is 1000. The standard deviation is about 29, so 120 allows roughly
    // four of them.
    EXPECT_NEAR(weighted.at(5), 1000, 120);
    EXPECT_NEAR(weighted.at(6), 5000, 120);
    const std::map<int32_t, int> even = draws(8, 6000);
    EXPECT_NEAR(even.at(5), 3000, 200);
    // A weight of 0 keeps a member from being drawn at all, even though the draw can hit its
    // lowest value. When all weights are 0 nothing is chosen, and ExecuteReward returns false.
    EXPECT_EQ(draws(9, 200), (std::map<int32_t, int>{{6, 200}}));
    EXPECT_TRUE(draws(10, 50).empty());
    EXPECT_FALSE(logic->ExecuteReward(10, nullptr));

    // The same seed draws the same members.
    KQRandomSeed(77);
    const std::map<int32_t, int> first = draws(7, 50);
    KQRandomSeed(77);
    EXPECT_EQ(draws(7, 50), first);
}

TEST_F(KQRewardLogicImplTest, ACycleInTheTableEndsTheExpansion) {
    LogCapture log;
    // Row 12 lists itself twice, so its expansion would never finish. It is cut off at a bound,
    // and the result is empty, not a partial list.
    EXPECT_TRUE(logic->FlattenEntryId(12).empty());
    EXPECT_TRUE(log.contains("reward 12 expands beyond", 2));
}

TEST_F(KQRewardLogicImplTest, TheHandlersGrantTheirTargets) {
    // Has to be in place before the crystals are granted, since the handler reports them to the
    // server log.
    FakeServerLogScope serverLog;
    const int32_t crystals = record->GetCrystalCount();
    const int32_t moongrass = record->GetMoongrassCount();
    const int32_t balloonItems = record->GetBalloonAvailableItemCount(KQITEM_ERASE_TYPE);

    granted(5);
    granted(6);
    granted(13);
    granted(17);
    granted(18);
    granted(19);

    EXPECT_EQ(record->GetCrystalCount(), crystals + 5);
    EXPECT_EQ(serverLog.log->rewardCrystals, (std::vector<std::pair<int32_t, int32_t>>{{5, 5}}));
    EXPECT_EQ(record->GetMoongrassCount(), moongrass + 2);
    // One booster, whatever the count.
    EXPECT_EQ(member("BoostItems")["2"]["iCount"], 1);
    EXPECT_EQ(record->GetBalloonAvailableItemCount(KQITEM_ERASE_TYPE), balloonItems + 2);
    EXPECT_EQ(member("NoHeartMode")["m_iExistTime"], 3600);
    EXPECT_TRUE(logic->CheckIsDailyReward(17));
    EXPECT_FALSE(logic->CheckIsDailyReward(5));
}

TEST_F(KQRewardLogicImplTest, ADailyRewardCountsAgainOnANewDate) {
    granted(17);
    granted(5);
    EXPECT_FALSE(logic->IsRewardEnabled(17));

    // A full day forward gives a new date whatever the hour was. After Init runs again the daily
    // reward 17 is open, while the count of reward 5, which has no refresh_type, is kept.
    clock.Advance(86400);
    ASSERT_TRUE(logic->Init(record, table));

    EXPECT_TRUE(logic->IsRewardEnabled(17));
    EXPECT_EQ(record->GetRewardCount(5), 1);
}

TEST_F(KQRewardLogicImplTest, LevelRewardsActOnTheLevelInGameOnly) {
    LogCapture log;
    // A skipped level reward still returns true, so the return value doesn't tell whether the
    // level received anything; only the log does.
    EXPECT_TRUE(logic->ExecuteReward(14, nullptr));
    EXPECT_TRUE(log.contains("reward 14 (level_move) needs a level in game; skipped", 2));

    initialise(testing_support::PlainLevel(4));
    ASSERT_TRUE(level->StartGame(nullptr));
    int buyMoves = 0;
    // The event manager outlives the test and the callback refers to a local variable, so the
    // connection must end with this scope.
    boost::signals2::scoped_connection listening = QorEventManager::GetInstance()->addEventCallback(
        KQ_GAME_EVENT_BUY_5_MOVES, [&buyMoves](const QorEvent&) { ++buyMoves; });

    logic->ExecuteReward(14, nullptr);
    logic->ExecuteReward(15, nullptr);

    EXPECT_EQ(level->GetLeftMoves(), 5);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), 15.0f);
    // Both level rewards ran, but the event was sent only once.
    EXPECT_EQ(buyMoves, 1);
}

TEST_F(KQRewardLogicImplTest, ARowWithoutAHandlerIsLoggedAndSkipped) {
    LogCapture log;
    EXPECT_TRUE(logic->ExecuteReward(16, nullptr));
    EXPECT_TRUE(log.contains("reward 16 has target golden_ticket, which nothing grants", 2));
}

TEST_F(KQRewardLogicImplTest, EachGrantedRowPopsUp) {
    std::vector<int32_t> counts;
    boost::signals2::scoped_connection listening = QorEventManager::GetInstance()->addEventCallback(
        KQ_GAME_EVENT_POPUP_REWARD, [&](const QorEvent& event) {
            // The cast relies on the callback being registered for this one event, which carries a
            // KQPopUpRewardEvent.
            const auto& popUp = static_cast<const KQPopUpRewardEvent&>(event);
            counts.push_back(popUp.GetRewardEntry()->m_iTargetCount);
        });

    EXPECT_TRUE(logic->ExecuteRewardAndPopUp(11));

    // One pop-up comes per merged row, in order of first appearance: the life of member 4, still
    // within its limit here, then the fruit with 10 + 30.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 40}));
    REWARD_TABLE_ENTRY first;
    EXPECT_TRUE(logic->ExecuteReward(3, &first));
    // The output parameter receives the row after merging, hence 30 and not the 10 of the first
    // member.
    EXPECT_EQ(first.m_iTargetCount, 30);
}

}  // namespace
