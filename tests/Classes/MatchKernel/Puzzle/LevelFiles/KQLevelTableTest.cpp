/*
 * Feeds level tables small row lists built in memory and checks which rows stay, which row answers
 * for an id, and which ids count as available. Rows go straight in through LoadLevels, or as JSON
 * text held by a MemorySource that Load reads by path or through an opened file. Both Load routes
 * refuse the same malformed texts, but the path form ends in a fatal error while the file form
 * returns false and logs the cause. The available range is state the table keeps between loads, so
 * the order of loads on one table matters.
 */
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Data/MemorySource.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LevelRow;
using testing_support::LevelRows;
using testing_support::LogCapture;
using testing_support::MemorySource;
using WorldTable = KQLevelTable<LEVEL_WORLD_TABLE_ENTRY>;

// Six values go in and four entries come out: the null and the bare 5 are skipped without failing
// the load, while both rows with id 2 are kept. The lookup by id then gives the later one, with
// show id 99 and the normal type in place of the boss type.
TEST(KQLevelTableTest, TheLaterDuplicateTakesTheIdAndBothRowsStay) {
    Json::Value second = LevelRow(2, KQLEVEL_TYPE_NORMAL);
    second["Show_id"] = 99;
    WorldTable table;
    ASSERT_TRUE(table.LoadLevels(
        LevelRows({LevelRow(1, KQLEVEL_TYPE_NORMAL), LevelRow(2, KQLEVEL_TYPE_BOSS), Json::Value(),
                   5, second, LevelRow(3, KQLEVEL_TYPE_END_OF_MAP)})));
    EXPECT_EQ(table.GetEntries().size(), 4U);
    ASSERT_NE(table.GetLevelByID(2), nullptr);
    EXPECT_EQ(table.GetLevelByID(2)->m_iShowId, 99);
    EXPECT_EQ(table.GetLevelByID(2)->m_iLevelType, KQLEVEL_TYPE_NORMAL);
    // The limit is the id of the end-of-map row, 3, not the number of entries, 4.
    EXPECT_EQ(table.GetMaxAvailableLevelId(), 3);

    LogCapture log;
    EXPECT_EQ(table.GetLevelByID(4), nullptr);
    EXPECT_TRUE(log.contains("No such Level Exist 4!", 2));
}

// Rows alone make no id available: without an end-of-map row the limit stays 0 and even the loaded
// id 1 is refused. A reload replaces the rows, so id 4 is gone, but a list without an end-of-map
// row leaves the earlier limit of 8 standing.
TEST(KQLevelTableTest, LargestAvailableIdIsTheLastEndOfMapRowAndSurvivesAReload) {
    WorldTable table;
    table.LoadLevels(LevelRows({LevelRow(1, KQLEVEL_TYPE_NORMAL)}));
    EXPECT_EQ(table.GetMaxAvailableLevelId(), 0);
    EXPECT_FALSE(table.IsAvailableLevelId(1));

    table.LoadLevels(
        LevelRows({LevelRow(4, KQLEVEL_TYPE_END_OF_MAP), LevelRow(8, KQLEVEL_TYPE_END_OF_MAP)}));
    EXPECT_EQ(table.GetMaxAvailableLevelId(), 8);
    table.LoadLevels(LevelRows({LevelRow(1, KQLEVEL_TYPE_NORMAL)}));
    EXPECT_EQ(table.GetMaxAvailableLevelId(), 8);
    EXPECT_FALSE(table.HasLevel(4));
}

// The tables share one id space without overlapping. An end-of-map row 5 opens 1 to 5 for the
// world table, and 10004 opens 10001 to 10004 for the event table. The balloon table accepts 20001
// and 99999 although nothing was loaded into it, and 20000 belongs to none of the three.
TEST(KQLevelTableTest, AvailableIdRangesOfTheThreeTables) {
    WorldTable world;
    world.LoadLevels(LevelRows({LevelRow(5, KQLEVEL_TYPE_END_OF_MAP)}));
    KQLevelTable<LEVEL_EVENT_TABLE_ENTRY> week;
    week.LoadLevels(LevelRows({LevelRow(10004, KQLEVEL_TYPE_END_OF_MAP)}));
    KQLevelTable<LEVEL_BALLOON_TABLE_ENTRY> balloon;
    struct Case {
        int32_t id;
        bool world, week, balloon;
    };
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false},
                          Case{5, true, false, false}, Case{6, false, false, false},
                          Case{10001, false, true, false}, Case{10004, false, true, false},
                          Case{10005, false, false, false}, Case{20000, false, false, false},
                          Case{20001, false, false, true}, Case{99999, false, false, true}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(world.IsAvailableLevelId(c.id), c.world);
        EXPECT_EQ(week.IsAvailableLevelId(c.id), c.week);
        EXPECT_EQ(balloon.IsAvailableLevelId(c.id), c.balloon);
    }
}

TEST(KQLevelTableTest, LoadsThroughTheFileSource) {
    MemorySource source;
    source.add("tables/level_table.json",
               R"({"objects": [{"ID": 1, "Show_id": 1, "Cloud_id": 1, "LevelType": 0,
                   "LevelFile": "levels/1.json", "AvaiableItems": "0,0,0,0,0"}]})");
    WorldTable table;
    // A path that does not open is an ordinary false, and the same table can still load another
    // path afterwards.
    EXPECT_FALSE(table.Load("tables/missing.json", &source));
    ASSERT_TRUE(table.Load("tables/level_table.json", &source));
    ASSERT_NE(table.GetLevelByID(1), nullptr);
    EXPECT_EQ(table.GetLevelByID(1)->m_aLevelFiles[0], "levels/1.json");
}

TEST(KQLevelTableDeathTest, AFileThatOpensButDoesNotLoadIsFatal) {
    // The texts fail at three successive depths: not JSON, JSON whose root is no object, and an
    // object without the "objects" list.
    for (const char* text : {"{not json", "[1, 2]", R"({"rows": []})"}) {
        SCOPED_TRACE(text);
        MemorySource source;
        source.add("tables/level_table.json", text);
        WorldTable table;
        EXPECT_FATAL(table.Load("tables/level_table.json", &source),
                     "Load, Level Table Error: tables/level_table.json");
    }
}

TEST(KQLevelTableTest, LoadFromAFileLogsTheCause) {
    struct Case {
        const char* text;
        const char* cause;
    };
    for (const Case& c : {Case{"{not json", "JsonReader Parse Failed for File"},
                          Case{"[1, 2]", "Root object is incorrect in file"},
                          Case{R"({"rows": []})", "Level file format wrong..."}}) {
        SCOPED_TRACE(c.text);
        MemorySource source;
        source.add("t.json", c.text);
        QorMemFile file(&source);
        // Load takes a file that is already open, so the test opens it first, which also rules out
        // a failed open as the reason for the false below.
        ASSERT_TRUE(file.Open("t.json", "rb"));
        LogCapture log;
        WorldTable table;
        EXPECT_FALSE(table.Load(&file));
        EXPECT_TRUE(log.contains(c.cause, 2));
    }
}

}  // namespace
