/*
 * Runs the level logic over a small world table built in memory, with optional week and balloon
 * event tables bound beside it. A test first calls play, which loads a user record and binds it to
 * the logic together with the world table; the queries then combine table rows, level files and
 * that record. Unlocking an obstacle changes the record, and fakes catch the server log, the
 * uploads and the tracked events that follow. The login tests cover how event tables reach the
 * level logic through the state signals of the event logics.
 */
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Data/LocalizationFixture.h"
#include "support/Data/MemorySource.h"
#include "support/Data/SampleLevel.h"
#include "support/Economy/FakeEventLogics.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeServerLog.h"
#include "support/Runtime/TrackedEvents.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::FakeBalloonEventLogic;
using testing_support::FakeWeekEventLogic;
using testing_support::LevelRow;
using testing_support::LevelRows;

// The cloud id is the map area of the row; the tests on map reach depend on how the rows are
// spread over areas 1 to 3.
Json::Value Row(int32_t levelId, KQLEVEL_TYPE levelType, int32_t cloudId) {
    Json::Value row = LevelRow(levelId, levelType);
    row["Cloud_id"] = cloudId;
    return row;
}

// World levels 1 to 7 over three map areas; the end of the map is level 7. Level 6 has no
// file; the JSON level files keep the default star thresholds 100, 150 and 200.
class KQLevelLogicTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        // The base fixture goes first; the rest only adds the world table on top of it.
        UserDataFixture::SetUp();
        Json::Value boss = Row(2, KQLEVEL_TYPE_BOSS, 1);
        // The price in fruit of one fight level: level 2 of the fight costs 10.
        boss["fruit_cost"] = 5;
        Json::Value obstacle = Row(4, KQLEVEL_TYPE_OBSTACLE, 2);
        obstacle["UnlockPrice"] = 30;
        // Levels 1, 2, 3 and 5 get a file. The obstacle 4 and the end of the map 7 have none
        // either, so like level 6 they bring no stars.
        source.add("levels/1.json", testing_support::MinimalLevelJson(KQLEVEL_TYPE_NORMAL));
        source.add("levels/2.json", testing_support::MinimalLevelJson(KQLEVEL_TYPE_BOSS));
        source.add("levels/3.json", testing_support::MinimalLevelJson(KQLEVEL_TYPE_NORMAL));
        source.add("levels/5.json", testing_support::MinimalLevelJson(KQLEVEL_TYPE_NORMAL));
        auto world = std::make_shared<KQLevelLogic::WorldTable>();
        world->SetFileSource(&source);
        // Level 3 is a bonus row although its file says normal; the type in the table and the type
        // in the file are separate values.
        world->LoadLevels(
            LevelRows({Row(1, KQLEVEL_TYPE_NORMAL, 1), boss, Row(3, KQLEVEL_TYPE_BONUS, 1),
                       obstacle, Row(5, KQLEVEL_TYPE_NORMAL, 2), Row(6, KQLEVEL_TYPE_NORMAL, 3),
                       Row(7, KQLEVEL_TYPE_END_OF_MAP, 3)}));
        worldTable = world;
    }

    // The record with the members, bound to the level logic.
    void play(const std::string& members) {
        // Loading comes first, since Init binds the record that this call prepares. A test may
        // call play again to go on with another record.
        load(members);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(levelLogic.Init(record, nullptr, worldTable));
    }

    // Gives null for an id whose table is not bound, as the week id 10005 shows before its table
    // is there.
    const LEVEL_TABLE_ENTRY* row(int32_t levelId) const {
        return levelLogic.GetLevelEntry(levelId);
    }

    testing_support::MemorySource source;
    std::shared_ptr<const KQLevelLogic::WorldTable> worldTable;
};

TEST_F(KQLevelLogicTest, StarsByScoreFromTheThresholdsReadAtInit) {
    play(R"("curLevelId": 1)");
    // Four levels have a file, and each can bring three stars: 4 * 3 = 12.
    EXPECT_EQ(levelLogic.GetTotalStarCount(), 12);
    struct Case {
        int32_t levelId, score, stars;
    };
    // A threshold counts as reached when the score equals it: 99 gives no star, 100 one, 150 two
    // and 200 three. Levels 4 and 6 have a row but no file and level 8 has no row, so even 500
    // points give 0.
    for (const Case& c :
         {Case{1, 99, 0}, Case{1, 100, 1}, Case{1, 149, 1}, Case{1, 150, 2}, Case{1, 200, 3},
          Case{3, 500, 3}, Case{4, 500, 0}, Case{6, 500, 0}, Case{8, 500, 0}}) {
        SCOPED_TRACE(testing::Message() << c.levelId << " " << c.score);
        EXPECT_EQ(levelLogic.GetStarByScore(c.levelId, c.score), c.stars);
    }
    ASSERT_NE(levelLogic.LoadLevelDataByID(2), nullptr);
    // The type is read from the level file here, not from the table row.
    EXPECT_EQ(levelLogic.LoadLevelDataByID(2)->GetLevelType(), KQLEVEL_TYPE_BOSS);
    EXPECT_EQ(levelLogic.LoadLevelDataByID(4), nullptr);
}

TEST_F(KQLevelLogicTest, IdsFindTheirTableOnlyWhileItIsBound) {
    play(R"("curLevelId": 1)");
    // Before binding, an event id is simply unknown: the checks say no and the row is null.
    EXPECT_FALSE(levelLogic.IsEventLevel(10005));
    EXPECT_FALSE(levelLogic.IsBalloonLevel(20001));
    EXPECT_EQ(row(10005), nullptr);

    auto week = std::make_shared<KQLevelLogic::WeekTable>();
    week->LoadLevels(LevelRows(
        {LevelRow(10001, KQLEVEL_TYPE_NORMAL), LevelRow(10005, KQLEVEL_TYPE_END_OF_MAP)}));
    levelLogic.BindWeekTable(week);
    // An empty balloon table is enough for 20001 to count as a balloon level below, whereas a week
    // id needs its own row: 10006 is refused.
    levelLogic.BindBalloonTable(std::make_shared<KQLevelLogic::BalloonTable>());
    EXPECT_TRUE(levelLogic.IsEventLevel(10005));
    EXPECT_FALSE(levelLogic.IsEventLevel(10006));
    EXPECT_TRUE(levelLogic.IsEventLevel(row(10001)));
    EXPECT_FALSE(levelLogic.IsEventLevel(row(1)));
    EXPECT_EQ(levelLogic.GetLevelEventEntry(10001)->m_ID, 10001);
    // A world id is not looked up in the week table, and likewise LevelWorldExists below refuses a
    // week id.
    EXPECT_EQ(levelLogic.GetLevelEventEntry(3), nullptr);
    EXPECT_TRUE(levelLogic.IsBalloonLevel(20001));
    EXPECT_EQ(levelLogic.GetMaxLevelWorldID(), 7);
    EXPECT_EQ(levelLogic.GetMaxLevelEventID(), 10005);
    // The bound week table does not raise this; it stays at the largest world id.
    EXPECT_EQ(levelLogic.GetMaxPlayableLevelID(), 7);
    EXPECT_EQ(levelLogic.GetLevelWorldEntryCount(), 7);
    EXPECT_EQ(levelLogic.GetLevelEventEntryCount(), 2);
    EXPECT_EQ(levelLogic.GetLevelWorldEntryByIndex(1)->m_ID, 2);
    // Indexes start at 0, so the seven rows end at index 6 and 7 gives null.
    EXPECT_EQ(levelLogic.GetLevelWorldEntryByIndex(7), nullptr);
    EXPECT_TRUE(levelLogic.LevelEventExists(10001));
    EXPECT_FALSE(levelLogic.LevelWorldExists(10001));
}

TEST_F(KQLevelLogicTest, OpennessByTypeRecordAndCurrentLevel) {
    play(R"("curLevelId": 4, "records": {"1": {"bIsOpened": true, "iStar": 3},
        "2": {"bIsOpened": false, "iStar": 1}})");
    EXPECT_TRUE(levelLogic.IsLevelOpen(row(1)));
    // The stored star does not open the level; the opened flag in the record decides.
    EXPECT_FALSE(levelLogic.IsLevelOpen(row(2)));
    EXPECT_TRUE(levelLogic.IsLevelOpen(row(3)));  // bonus
    EXPECT_TRUE(levelLogic.IsLevelOpen(row(4)));  // obstacle, current
    // A normal level without a record, beyond the current level 4, is closed.
    EXPECT_FALSE(levelLogic.IsLevelOpen(row(5)));
    // The end of the map is open although the player is still at level 4 and has no record for it.
    EXPECT_TRUE(levelLogic.IsLevelOpen(row(7)));
    EXPECT_EQ(levelLogic.GetLevelStar(row(1)), 3);
    // Without a record for the level the stars read as 0.
    EXPECT_EQ(levelLogic.GetLevelStar(row(5)), 0);

    play(R"("curLevelId": 5)");
    // An obstacle is open only while it is the current level; at level 5 it is behind the player
    // and closed again.
    EXPECT_FALSE(levelLogic.IsLevelOpen(row(4)));  // passed obstacle
    // The current level is open even though this record holds no entry for it.
    EXPECT_TRUE(levelLogic.IsLevelOpen(row(5)));
    EXPECT_FALSE(levelLogic.IsLevelOpen(row(6)));
}

TEST_F(KQLevelLogicTest, MapReachAndLoginRewardLevel) {
    struct Case {
        int32_t currentLevel, maxCloud, maxVisible, rewardLevel;
    };
    // The area is that of the current level, and the last level in that area is the furthest
    // visible: area 1 ends at 3, area 2 at 5 and area 3 at 7. The reward level is the current one
    // when it is normal. From bonus 3 it moves on to 4 and from obstacle 4 to 5, a single step
    // even when that lands on an obstacle; at the end of the map it steps back to 6.
    for (const Case& c : {Case{1, 1, 3, 1}, Case{3, 1, 3, 4}, Case{4, 2, 5, 5}, Case{5, 2, 5, 5},
                          Case{7, 3, 7, 6}}) {
        SCOPED_TRACE(c.currentLevel);
        play(R"("curLevelId": )" + std::to_string(c.currentLevel));
        EXPECT_EQ(levelLogic.GetCurrentMaxCloudID(), c.maxCloud);
        EXPECT_EQ(levelLogic.GetMaxVisibleLevelID(), c.maxVisible);
        EXPECT_EQ(levelLogic.GetPnLoginRewardLevelId(), c.rewardLevel);
    }
    // Level 6 has a row but no file and still qualifies; the end of the map and an id without a
    // row do not.
    EXPECT_TRUE(levelLogic.CanGenerateDailyMissionOnLevel(6));
    EXPECT_FALSE(levelLogic.CanGenerateDailyMissionOnLevel(7));
    EXPECT_FALSE(levelLogic.CanGenerateDailyMissionOnLevel(8));
}

TEST_F(KQLevelLogicTest, BossFightsCostFruitPerFightLevel) {
    play(R"("curLevelId": 2)");
    record->SetFruitCount(10);
    // This is the price of one fight level, which is multiplied by the level chosen: level 2 costs
    // 10, level 3 costs 15.
    EXPECT_EQ(levelLogic.GetFightBossCost(2), 5);
    EXPECT_EQ(levelLogic.GetUnlockPrice(4), 30);
    EXPECT_TRUE(levelLogic.CanUseBossFightLevel(2, 0));
    EXPECT_FALSE(levelLogic.CanUseBossFightLevel(2, 3));
    EXPECT_FALSE(levelLogic.UseBossFightLevel(2, 3));
    // The refused fight at 15 fruit took nothing, not even a part of the 10 there were.
    EXPECT_EQ(record->GetFruitCount(), 10);
    EXPECT_TRUE(levelLogic.UseBossFightLevel(2, 2));
    EXPECT_EQ(record->GetFruitCount(), 0);
    // Fight level 0 costs nothing, so it works with no fruit left.
    EXPECT_TRUE(levelLogic.UseBossFightLevel(2, 0));
}

TEST_F(KQLevelLogicTest, UnlockingWithExactlyThePriceLeavesNoCrystalsAndPassesTheObstacle) {
    play(R"("curLevelId": 4, "CrystalCount": 30, "FruitCount": 7, "CurrentLife": 3,
            "MaxLifeCount": 5)");
    // Both scopes have to exist before the unlock call, or its log entry and event would not be
    // caught.
    testing_support::FakeServerLogScope serverLog;
    testing_support::TrackedEvents tracked;
    EXPECT_TRUE(levelLogic.UnlockObstacleLevelByConsumingCrystals(4));
    EXPECT_EQ(record->GetCrystalCount(), 0);
    // Passing the obstacle moves the current level on from 4 to 5.
    EXPECT_EQ(record->GetCurrentLevel(), 5);
    EXPECT_EQ(serverLog.log->unlocks,
              (std::vector<testing_support::FakeServerLog::Unlock>{{4, 30}}));
    // One unlock asks for exactly one upload.
    EXPECT_EQ(runtime.uploads, std::vector<bool>{false});
    // The event is built after the payment, so the crystals read 0 and not 30. Its level is the
    // obstacle 4, not the new current level 5.
    EXPECT_EQ(tracked.events, (std::vector<testing_support::TrackedEvent>{{"unlock_obstacle",
                                                                           {{"crystal", "0"},
                                                                            {"fruit", "7"},
                                                                            {"max_life", "5"},
                                                                            {"life", "3"},
                                                                            {"level", "4"}}}}));
}

// The record, the server log, the uploads and the tracked events must all stay untouched on a
// refusal. Only a wrong current level is logged; 29 crystals against a price of 30 is an ordinary
// refusal without a line.
TEST_F(KQLevelLogicTest, TooFewCrystalsOrAnotherCurrentLevelUnlocksNothing) {
    struct Case {
        int32_t currentLevel, crystals;
        bool logged;
    };
    // Paying from level 3 would skip level 3; from level 5 the obstacle is already passed.
    for (const Case& c : {Case{4, 29, false}, Case{3, 100, true}, Case{5, 100, true}}) {
        SCOPED_TRACE(testing::Message() << c.currentLevel << " " << c.crystals);
        // The 100 crystals at levels 3 and 5 would cover the price, so only the current level can
        // be the reason there.
        play(R"("curLevelId": )" + std::to_string(c.currentLevel) + R"(, "CrystalCount": )" +
             std::to_string(c.crystals));
        // Made anew for each case, so an entry from one case cannot count in the next.
        testing_support::FakeServerLogScope serverLog;
        testing_support::TrackedEvents tracked;
        testing_support::LogCapture log;
        EXPECT_FALSE(levelLogic.UnlockObstacleLevelByConsumingCrystals(4));
        EXPECT_EQ(record->GetCrystalCount(), c.crystals);
        EXPECT_EQ(record->GetCurrentLevel(), c.currentLevel);
        EXPECT_TRUE(serverLog.log->unlocks.empty());
        EXPECT_TRUE(runtime.uploads.empty());
        EXPECT_TRUE(tracked.events.empty());
        EXPECT_EQ(log.contains("is not the current level", 2), c.logged);
    }
}

// Three crystals would not pay the price of 30. The helper way skips the price and leaves the
// crystals alone, but passes the level and uploads once like the paid way.
TEST_F(KQLevelLogicTest, HelpersClearTheObstacleWithoutCrystals) {
    play(R"("curLevelId": 4, "CrystalCount": 3)");
    levelLogic.UnlockObstacleLevelByAskingHelper(4);
    EXPECT_EQ(record->GetCurrentLevel(), 5);
    EXPECT_EQ(record->GetCrystalCount(), 3);
    EXPECT_EQ(runtime.uploads, std::vector<bool>{false});
}

// Level 5 is the current level and the crystals would suffice, so it is the row type alone that
// stops the first call. The bonus level 3 shows the same for the helper way.
TEST_F(KQLevelLogicTest, OnlyObstacleRowsCanBeUnlocked) {
    play(R"("curLevelId": 5, "CrystalCount": 100)");
    EXPECT_FATAL(levelLogic.UnlockObstacleLevelByConsumingCrystals(5),
                 "Should be Obstacle type level!");
    EXPECT_FATAL(levelLogic.UnlockObstacleLevelByAskingHelper(3), "Should be Obstacle type level!");
}

TEST_F(KQLevelLogicTest, EventTablesFollowTheirLogicsIntoEachReadyState) {
    play(R"("curLevelId": 1)");
    auto weekLogic = std::make_shared<FakeWeekEventLogic>();
    auto balloonLogic = std::make_shared<FakeBalloonEventLogic>();
    auto firstWeek = std::make_shared<KQLevelLogic::WeekTable>();
    firstWeek->LoadLevels(LevelRows(
        {LevelRow(10001, KQLEVEL_TYPE_NORMAL), LevelRow(10005, KQLEVEL_TYPE_END_OF_MAP)}));
    weekLogic->SetLevelTable(firstWeek);
    balloonLogic->SetLevelTable(std::make_shared<KQLevelLogic::BalloonTable>());
    // The logics must be in the runtime before the login call, which picks them up from there.
    runtime.weekEventLogic = weekLogic;
    runtime.balloonEventLogic = balloonLogic;

    // Login binds the tables the logics already hold, without waiting for a change of state.
    levelLogic.InitWhenUserLogin();
    EXPECT_EQ(levelLogic.GetMaxLevelEventID(), 10005);
    EXPECT_TRUE(levelLogic.IsBalloonLevel(20001));

    // A new event's table is bound once its logic is ready, not before.
    auto secondWeek = std::make_shared<KQLevelLogic::WeekTable>();
    // The last row differs from the first week's, so the largest event id tells which table is
    // bound: 10005 or 10009.
    secondWeek->LoadLevels(LevelRows(
        {LevelRow(10001, KQLEVEL_TYPE_NORMAL), LevelRow(10009, KQLEVEL_TYPE_END_OF_MAP)}));
    weekLogic->SetLevelTable(secondWeek);
    weekLogic->SetState(4);
    // Neither the new table in the logic nor state 4 reaches the level logic; only state 5 makes
    // it fetch the table.
    EXPECT_EQ(levelLogic.GetMaxLevelEventID(), 10005);
    weekLogic->SetState(5);
    EXPECT_EQ(levelLogic.GetMaxLevelEventID(), 10009);
    // A ready logic without a table unbinds the old one, so 20001 is no balloon level any more.
    balloonLogic->SetLevelTable(nullptr);
    balloonLogic->SetState(5);
    EXPECT_FALSE(levelLogic.IsBalloonLevel(20001));

    // A second login follows the same logics.
    levelLogic.InitWhenUserLogin();
    weekLogic->SetLevelTable(firstWeek);
    // The state leaves 5 and enters it again, which has to bring the first week's table back in
    // place of the second.
    weekLogic->SetState(2);
    weekLogic->SetState(5);
    EXPECT_EQ(levelLogic.GetMaxLevelEventID(), 10005);
}

// The runtime holds no event logic here. Login must then leave the week table bound by hand in
// place, and the balloon table stays unbound.
TEST_F(KQLevelLogicTest, WithoutEventLogicsTheBoundTablesStay) {
    play(R"("curLevelId": 1)");
    auto week = std::make_shared<KQLevelLogic::WeekTable>();
    week->LoadLevels(LevelRows({LevelRow(10003, KQLEVEL_TYPE_END_OF_MAP)}));
    levelLogic.BindWeekTable(week);
    levelLogic.InitWhenUserLogin();
    EXPECT_TRUE(levelLogic.IsEventLevel(10003));
    EXPECT_FALSE(levelLogic.IsBalloonLevel(20001));
}

TEST_F(KQLevelLogicTest, AnEventLogicOutlivingTheLevelLogicReachesItNoMore) {
    auto weekLogic = std::make_shared<FakeWeekEventLogic>();
    runtime.weekEventLogic = weekLogic;
    auto shortLived = std::make_shared<KQLevelLogic>();
    shortLived->InitWhenUserLogin();
    // Login connected exactly one slot to the week logic's signal.
    EXPECT_EQ(weekLogic->GetStateChangedSignal().num_slots(), 1u);
    shortLived.reset();
    // The connection ends with the level logic, although the event logic lives on in the runtime.
    EXPECT_EQ(weekLogic->GetStateChangedSignal().num_slots(), 0u);
    // With a slot left over, this signal would call into the destroyed level logic.
    weekLogic->SetState(5);
}

// A plain TEST without the fixture, so no runtime exists. Login then logs a line and returns with
// no table bound, instead of reaching for the event logics.
TEST(KQLevelLogicLoginTest, WithoutAGameRuntimeNothingIsBound) {
    KQLevelLogic levelLogic;
    testing_support::LogCapture log;
    levelLogic.InitWhenUserLogin();
    EXPECT_FALSE(levelLogic.IsEventLevel(10001));
    EXPECT_TRUE(log.contains("no game runtime", 2));
}

class KQLevelLogicNamesTest : public testing_support::LocalizationFixture {};

TEST_F(KQLevelLogicNamesTest, NamesUseTheShowIdOfTheRowOrOfTheLevelBefore) {
    // The texts differ from their keys, as "Lv %d" does for "Level %d", so an untranslated key in
    // a name would be noticed.
    installPackage(
        {{"tables/locale/english.json", testing_support::KeyValueText({{"Level %d", "Lv %d"},
                                                                       {"Bonus %d", "Bonus %d!"},
                                                                       {"Garden %d", "Garden %d"},
                                                                       {"Max", "MAX"}})}});
    Json::Value second = Row(2, KQLEVEL_TYPE_NORMAL, 1);
    second["Show_id"] = 2;
    auto world = std::make_shared<KQLevelLogic::WorldTable>();
    world->LoadLevels(
        LevelRows({Row(1, KQLEVEL_TYPE_NORMAL, 1), second, Row(3, KQLEVEL_TYPE_BONUS, 1),
                   Row(4, KQLEVEL_TYPE_END_OF_MAP, 1)}));
    KQLevelLogic levelLogic;
    // Names need neither a record nor the second argument; the world table is enough.
    levelLogic.Init(nullptr, nullptr, world);
    EXPECT_EQ(levelLogic.GetLevelShowIdDescription(2), "Lv 2");
    // The bonus name shows 1, not the 2 of the level before it, which is what GetMaxShowId(3)
    // gives below.
    EXPECT_EQ(levelLogic.GetLevelShowIdDescription(3), "Bonus 1!");
    // The week table unbound: a week id is a missing world row.
    EXPECT_EQ(levelLogic.GetLevelShowIdDescription(10005), "MAX");
    auto week = std::make_shared<KQLevelLogic::WeekTable>();
    week->LoadLevels(LevelRows(
        {LevelRow(10001, KQLEVEL_TYPE_NORMAL), LevelRow(10005, KQLEVEL_TYPE_END_OF_MAP)}));
    levelLogic.BindWeekTable(week);
    // With the week table bound, an event id gets its own wording instead of the text for a
    // missing row.
    EXPECT_EQ(levelLogic.GetLevelShowIdDescription(10001), "Garden 1");

    EXPECT_EQ(levelLogic.GetMaxShowId(2), 2);
    EXPECT_EQ(levelLogic.GetMaxShowId(3), 2);  // the bonus level after level 2
    // The end of the map and an id without a row have no show id; both give -1.
    EXPECT_EQ(levelLogic.GetMaxShowId(4), -1);
    EXPECT_EQ(levelLogic.GetMaxShowId(8), -1);
}

}  // namespace
