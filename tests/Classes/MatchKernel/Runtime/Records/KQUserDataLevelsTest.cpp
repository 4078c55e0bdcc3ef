/*
 * Covers level results, failure counts, the current level and the repair of level records at
 * login. The fixture installs level tables because the record asks the level logic whether a level
 * may have a record at all. The repair instead works from the table handed to it, so its cases can
 * differ from the fixture's seven levels. It first brings the records in line with the current
 * level, then moves the player on if that level is already won.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorBIAnalytics.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::LogCapture;
using testing_support::WorldTableOf;
using Fruit = std::array<int32_t, 4>;

class KQUserDataLevelsTest : public testing_support::UserDataFixture {
protected:
    // The base set-up runs first because it prepares the shared state this one adds to. Levels 1
    // to 7 become valid world levels, and an empty balloon table is bound beside them.
    void SetUp() override {
        UserDataFixture::SetUp();
        levelLogic.Init(
            nullptr, nullptr,
            std::make_shared<KQLevelLogic::WorldTable>(WorldTableOf({{1, KQLEVEL_TYPE_NORMAL},
                                                                     {2, KQLEVEL_TYPE_NORMAL},
                                                                     {3, KQLEVEL_TYPE_NORMAL},
                                                                     {4, KQLEVEL_TYPE_NORMAL},
                                                                     {5, KQLEVEL_TYPE_NORMAL},
                                                                     {6, KQLEVEL_TYPE_NORMAL},
                                                                     {7, KQLEVEL_TYPE_NORMAL}})));
        levelLogic.BindBalloonTable(std::make_shared<KQLevelLogic::BalloonTable>());
    }
    // Returns the stars of every stored record, so comparing the whole map also catches records
    // that should have been removed or were added unexpectedly. JSON names are text, hence the
    // conversion to a number.
    std::map<int32_t, int32_t> starsByLevel() const {
        std::map<int32_t, int32_t> stars;
        for (const auto& name : member("records").getMemberNames()) {
            stars[std::stoi(name)] = member("records")[name]["iStar"].asInt();
        }
        return stars;
    }
};

TEST_F(KQUserDataLevelsTest, FruitIsPaidOnceForEachStarReached) {
    struct Case {
        KQLEVEL_STAR_LEVEL star;
        int32_t score;
        Fruit fruit;
        int32_t fruitCount;
        int32_t stars;
        int32_t highScore;
    };
    // The cases share one record and must run in this order. Reaching two stars pays 50 + 100 =
    // 150. Three stars then pay only the missing third, 200, for a total of 350. One star with
    // 1200 points pays nothing and keeps the three stars, but raises the high score, which the 700
    // before it had left at 900.
    const Case cases[] = {{KQLEVEL_STAR_TWO, 900, {0, 50, 100, 0}, 150, 2, 900},
                          {KQLEVEL_STAR_THREE, 700, {0, 0, 0, 200}, 350, 3, 900},
                          {KQLEVEL_STAR_ONE, 1200, {0, 0, 0, 0}, 350, 3, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        // Filled with nines to prove that the call overwrites all four entries, including index 0,
        // which belongs to no star.
        Fruit fruit = {9, 9, 9, 9};
        record->UpdateLevelData(3, c.score, c.star, fruit);
        EXPECT_EQ(fruit, c.fruit);
        EXPECT_EQ(record->GetFruitCount(), c.fruitCount);
        const auto* level = record->GetLevelData(3);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->m_bIsOpened);
        EXPECT_EQ(level->m_iStar, c.stars);
        EXPECT_EQ(level->m_iHighScore, c.highScore);
    }
    // Fruit from stars is added directly: no fruit event.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(store.storeCount(), 3);
}

TEST_F(KQUserDataLevelsTest, OnlyWorldAndBalloonLevelsHaveRecords) {
    // A valid level that was never played gives a null pointer, so callers have to check it;
    // asking for a level of another kind is fatal.
    EXPECT_EQ(record->GetLevelData(2), nullptr);
    Fruit fruit{};
    record->UpdateLevelData(20001, 10, KQLEVEL_STAR_ONE, fruit);
    EXPECT_NE(record->GetLevelData(20001), nullptr);
    EXPECT_FATAL(record->GetLevelData(10001), "UserData can only handle world levels");

    // Without level logic no level can be recognised, so even world level 2 becomes fatal.
    runtime.levelLogic = nullptr;
    EXPECT_FATAL(record->GetLevelData(2), "UserData can only handle world levels");
}

TEST_F(KQUserDataLevelsTest, FailuresCountOnlyOnTheCurrentLevel) {
    load(R"("curLevelId": 4)");
    LogCapture log;
    // Level 3 is not the current level, so the failure is ignored and no empty record is created
    // for it.
    record->AddLevelFailed(3);
    EXPECT_EQ(record->GetLevelData(3), nullptr);
    record->AddLevelFailed(4);
    record->AddLevelFailed(4);
    ASSERT_NE(record->GetLevelData(4), nullptr);
    EXPECT_EQ(record->GetLevelData(4)->m_iFailedTimes, 2);
    EXPECT_TRUE(log.contains("After add level failed count, level data failed times is 2"));
}

TEST_F(KQUserDataLevelsTest, ScoreMapHoldsEveryHighScore) {
    load(R"("records": {"1": {"iHighScore": 500}, "2": {"iHighScore": 40}})");
    EXPECT_EQ(record->GenLevelScoreDataMap(), (std::map<int32_t, int32_t>{{1, 500}, {2, 40}}));
}

TEST_F(KQUserDataLevelsTest, SettingTheLevelClearsItsObstacleAndTellsTheAnalytics) {
    load(R"("curLevelId": 6, "CurrentLevelHelpCount": 2,
            "ObstacleData": {"aMissionCleared": [true, false, false], "iLastPlayedTime": 5,
                             "aLevelStars": [3, 0, 0], "aHelpedUsers": ["f1"]})");
    // Setting the level the player is already on still wipes the obstacle's cleared parts, stars
    // and helpers. The help count of 2 survives this call and drops to 0 when the level moves to 7
    // with false.
    record->SetCurrentLevel(6, true);
    EXPECT_EQ(member("CurrentLevelHelpCount").asInt(), 2);
    EXPECT_EQ(record->GetObstacleLevelClearState(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(record->GetObstacleLevelStar(0), 0);
    EXPECT_TRUE(record->GetObstacleLevelHelpUser().empty());
    EXPECT_EQ(QorBIAnalytics::getLevel(), "6");

    record->SetCurrentLevel(7, false);
    EXPECT_EQ(record->GetCurrentLevel(), 7);
    EXPECT_EQ(member("CurrentLevelHelpCount").asInt(), 0);
    EXPECT_EQ(QorBIAnalytics::getLevel(), "7");
}

TEST_F(KQUserDataLevelsTest, LoginRepairKeepsRecordsOfReachedLevelsAndPassesAWonLevel) {
    // This table has two rows, and the repair follows it rather than the tables of the fixture.
    const auto table = WorldTableOf({{1, KQLEVEL_TYPE_NORMAL}, {2, KQLEVEL_TYPE_NORMAL}});
    load(
        R"("curLevelId": 0, "records": {"0": {"iStar": 2}, "1": {"iStar": 1}, "7": {"iStar": 3}})");
    // Level 0 is raised to 1, whose record has a star, so the player moves on to 2. The records of
    // 0 and 7 go, being below the first level and beyond the one reached.
    ASSERT_TRUE(record->FixIncorrectLevelRecords(&table));
    EXPECT_EQ(record->GetCurrentLevel(), 2);
    EXPECT_EQ(starsByLevel(), (std::map<int32_t, int32_t>{{1, 1}}));
    EXPECT_EQ(store.storeCount(), 1);

    // Levels passed without a record get one; level 4 has no row, so the player stays there.
    load(R"("curLevelId": 4, "records": {"2": {"iStar": 3, "iHighScore": 900}})");
    ASSERT_TRUE(record->FixIncorrectLevelRecords(&table));
    EXPECT_EQ(record->GetCurrentLevel(), 4);
    // Levels 1 and 3 are filled in with one star, and 3 shows the score of 100 given with it.
    // Level 2 keeps its own 3 stars and 900 points.
    EXPECT_EQ(starsByLevel(), (std::map<int32_t, int32_t>{{1, 1}, {2, 3}, {3, 1}}));
    EXPECT_EQ(member("records")["3"]["iHighScore"].asInt(), 100);
    EXPECT_EQ(member("records")["2"]["iHighScore"].asInt(), 900);
}

TEST_F(KQUserDataLevelsTest, LoginRepairStopsAtTheEndOfTheMapAndWithoutARow) {
    // Level 3 is won but is the end of the map, so there is nowhere to move to. With a null table,
    // or no row for the level, the player also stays.
    const auto table = WorldTableOf({{3, KQLEVEL_TYPE_END_OF_MAP}});
    const char* wonLevel3 = R"("curLevelId": 3, "records": {"3": {"iStar": 1}})";
    load(wonLevel3);
    record->FixIncorrectLevelRecords(&table);
    EXPECT_EQ(record->GetCurrentLevel(), 3);

    load(wonLevel3);
    record->FixIncorrectLevelRecords(nullptr);
    EXPECT_EQ(record->GetCurrentLevel(), 3);

    load(R"("curLevelId": 5, "records": {"5": {"iStar": 1}})");
    LogCapture log;
    record->FixIncorrectLevelRecords(&table);
    EXPECT_EQ(record->GetCurrentLevel(), 5);
    EXPECT_TRUE(log.contains("No such Level Exist 5!", 2));
}

TEST_F(KQUserDataLevelsTest, LoginRepairPassesAnObstacleClearedByItsPartsOrByHelpers) {
    const auto table = WorldTableOf({{5, KQLEVEL_TYPE_OBSTACLE}});
    struct Case {
        const char* obstacle;
        int32_t level;
    };
    // Three cleared parts or three helpers pass the obstacle. The two are not added together: two
    // parts and two helpers leave the player on 5, and the 3 stars in the record do not help
    // either.
    for (const Case& c :
         {Case{R"({"aMissionCleared": [true, true, true]})", 6},
          Case{R"({"aHelpedUsers": ["a", "b", "c"]})", 6},
          Case{R"({"aMissionCleared": [true, true, false], "aHelpedUsers": ["a", "b"]})", 5}}) {
        SCOPED_TRACE(c.obstacle);
        load(std::string(R"("curLevelId": 5, "records": {"5": {"iStar": 3}}, "ObstacleData": )") +
             c.obstacle);
        record->FixIncorrectLevelRecords(&table);
        EXPECT_EQ(record->GetCurrentLevel(), c.level);
    }
    // This reads the state left by the last case: staying on the level keeps its obstacle
    // progress. Passing it, as the next load does with three helpers, clears that progress.
    EXPECT_EQ(record->GetObstacleLevelClearState(), (std::array<bool, 3>{true, true, false}));
    load(R"("curLevelId": 5, "ObstacleData": {"aHelpedUsers": ["a", "b", "c"]})");
    record->FixIncorrectLevelRecords(&table);
    EXPECT_TRUE(record->GetObstacleLevelHelpUser().empty());
}

}  // namespace
