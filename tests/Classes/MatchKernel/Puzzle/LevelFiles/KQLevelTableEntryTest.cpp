/*
 * Feeds JSON rows to the world, week event and balloon event table entries and checks what they
 * read, what they stop on and which level files they load. Most rows start as a valid LevelRow
 * with single members replaced, so each expectation hangs on one change. Parsing needs only the
 * JSON value, while loading also needs a file source, which RowFrom attaches after the parse.
 * Malformed rows end the process and are therefore run as death tests, whereas a missing or
 * mismatched level file gives a null level and a log line.
 */
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "support/Data/JsonOf.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Data/MemorySource.h"
#include "support/Data/SampleLevel.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JsonOf;
using testing_support::LevelRow;

// Dropping empty pieces means positions are not kept: "a,,b," gives two pieces, with b second.
// Code that counts the pieces therefore sees only the filled ones.
TEST(KQLevelTableEntryTest, SplitDropsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(SplitStringBy("", ','), Pieces{});
    EXPECT_EQ(SplitStringBy(",,", ','), Pieces{});
    EXPECT_EQ(SplitStringBy("a", ','), Pieces{"a"});
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(SplitStringBy("a,,b,", ','), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitStringBy(",a,b", ','), (Pieces{"a", "b"}));
}

TEST(KQLevelTableEntryTest, WorldRowReadsEveryField) {
    LEVEL_WORLD_TABLE_ENTRY row;
    // The row mixes clean and odd values on purpose: an item that is no number, a reward id given
    // as text, a boost written as a word and only three of the four boosts.
    row.Parse(JsonOf(R"({"ID": 12, "Show_id": 11, "Cloud_id": 2, "LevelType": 6,
        "LevelFile": "levels/12.json", "background_image": "bg.png",
        "AvaiableItems": "1,0,x,3,4", "UnlockPrice": 40, "reward_id": "17", "OffsetX": -5,
        "OffsetY": 9, "fruit_cost": 3, "extra_5moves_crystal": 8, "DiffFirstTimePlay": 1,
        "DiffFailSixTimes": 2, "DiffFailTenTimes": 3, "DiffPlusFiveMoves": 4,
        "LevelBoostItems": "1,true,0", "scene_id": 7})"));
    EXPECT_EQ(row.m_ID, 12);
    EXPECT_EQ(row.m_iShowId, 11);
    EXPECT_EQ(row.m_iCloudId, 2);
    EXPECT_EQ(row.m_iLevelType, KQLEVEL_TYPE_BONUS);
    EXPECT_EQ(row.m_aLevelFiles[0], "levels/12.json");
    EXPECT_EQ(row.m_strBackgroundImage, "bg.png");
    // The unreadable "x" becomes 0 but still holds its place, so 3 and 4 stay in the last two
    // slots.
    EXPECT_EQ(row.m_aAvailableItems, (std::array<int32_t, 5>{1, 0, 0, 3, 4}));
    EXPECT_EQ(row.m_iUnlockPrice, 40);
    EXPECT_EQ(row.m_iRewardId, 17);
    EXPECT_EQ(row.m_iOffsetX, -5);
    EXPECT_EQ(row.m_iOffsetY, 9);
    EXPECT_EQ(row.m_iFruitCost, 3);
    EXPECT_EQ(row.m_iExtra5MovesCrystal, 8);
    EXPECT_EQ(row.m_iDiffFirstTimePlay, 1);
    EXPECT_EQ(row.m_iDiffFailSixTimes, 2);
    EXPECT_EQ(row.m_iDiffFailTenTimes, 3);
    EXPECT_EQ(row.m_iDiffPlusFiveMoves, 4);
    // Only "1" switches a boost on. The word "true" counts as off, and so does the fourth boost,
    // which the text does not give.
    EXPECT_EQ(row.m_aBoostItems, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_FALSE(row.m_bIsWeekEvent);
    EXPECT_FALSE(row.m_bIsBalloonEvent);

    // The output is not a mirror of the input. The reward id is read from "reward_id" but written
    // as "RewardId", the lists come out with every slot filled, and some members are left out.
    const Json::Value json = row.toJSON();
    EXPECT_EQ(json["RewardId"].asInt(), 17);
    EXPECT_EQ(json["AvaiableItems"].asString(), "1,0,0,3,4");
    EXPECT_EQ(json["LevelBoostItems"].asString(), "1,0,0,0");
    EXPECT_EQ(json["LevelFile"].asString(), "levels/12.json");
    EXPECT_FALSE(json.isMember("background_image"));
    EXPECT_FALSE(json.isMember("extra_5moves_crystal"));
}

TEST(KQLevelTableEntryTest, LenientMembersAndRowShapes) {
    Json::Value obstacle = LevelRow(40, KQLEVEL_TYPE_OBSTACLE);
    // The empty piece is dropped, which leaves exactly the three files an obstacle row needs.
    obstacle["LevelFile"] = "a.json,,b.json,c.json";
    // Text is accepted for the reward id, as "17" above shows, but a boolean gives 0 and not 1.
    // The unlock price is stricter: the text "30" also gives 0.
    obstacle["reward_id"] = true;
    obstacle["UnlockPrice"] = "30";
    LEVEL_WORLD_TABLE_ENTRY row;
    row.Parse(obstacle);
    EXPECT_EQ(row.m_aLevelFiles, (std::array<std::string, 3>{"a.json", "b.json", "c.json"}));
    EXPECT_EQ(row.m_iRewardId, 0);
    EXPECT_EQ(row.m_iUnlockPrice, 0);
    EXPECT_EQ(row.toJSON()["LevelFile"].asString(), "a.json,b.json,c.json");

    // An end-of-map row ignores its files and takes what items it has.
    Json::Value end = LevelRow(50, KQLEVEL_TYPE_END_OF_MAP);
    // On a normal row two files or four items would be fatal. Here the files are ignored and the
    // missing fifth item is filled with 0.
    end["LevelFile"] = "x,y";
    end["AvaiableItems"] = "1,2,3,4";
    end["LevelBoostItems"] = "";
    // The same row object is parsed again, so the empty file slots below also show that nothing is
    // left of the obstacle row's three files.
    row.Parse(end);
    EXPECT_EQ(row.m_aLevelFiles, (std::array<std::string, 3>{}));
    EXPECT_EQ(row.m_aAvailableItems, (std::array<int32_t, 5>{1, 2, 3, 4, 0}));
    EXPECT_EQ(row.m_aBoostItems, (std::array<bool, 4>{}));
    EXPECT_EQ(row.toJSON()["LevelFile"].asString(), "");

    // A null value keeps the row as it was.
    row.Parse(Json::Value());
    EXPECT_EQ(row.m_ID, 50);
}

// The entry type sets the event flag: the rows carry no member for it, and each type sets its own
// flag and leaves the other off.
TEST(KQLevelTableEntryTest, EventRowsCarryTheirFlagsAndExtras) {
    Json::Value week = LevelRow(10003, KQLEVEL_TYPE_NORMAL);
    week["AvaiableItems"] = "2,0,1,0,5";
    week["Avaiable5Moves"] = 3;
    week["extra_reward"] = 4;
    week["extra_score"] = 500;
    LEVEL_EVENT_TABLE_ENTRY weekRow;
    weekRow.Parse(week);
    EXPECT_TRUE(weekRow.m_bIsWeekEvent);
    EXPECT_FALSE(weekRow.m_bIsBalloonEvent);
    EXPECT_EQ(weekRow.m_iAvailable5Moves, 3);
    EXPECT_EQ(weekRow.m_iExtraReward, 4);
    EXPECT_EQ(weekRow.m_iExtraScore, 500);
    // Week rows keep their items in a field of their own, m_aEventItems, though the JSON member
    // has the same name as in a world row.
    EXPECT_EQ(weekRow.m_aEventItems, (std::array<int32_t, 5>{2, 0, 1, 0, 5}));

    Json::Value balloon = LevelRow(20001, KQLEVEL_TYPE_CLIMBER);
    balloon["LevelBoostItems"] = "0,1";
    LEVEL_BALLOON_TABLE_ENTRY balloonRow;
    balloonRow.Parse(balloon);
    EXPECT_TRUE(balloonRow.m_bIsBalloonEvent);
    EXPECT_FALSE(balloonRow.m_bIsWeekEvent);
    // Balloon boosts are kept as numbers, where the world row keeps them as booleans; a list that
    // is too short is filled up with 0.
    EXPECT_EQ(balloonRow.m_aBoostItems, (std::array<int32_t, 4>{0, 1, 0, 0}));
}

// Parses into a new row and discards it, which gives the death tests a single statement to run for
// any entry type.
template <typename Entry>
void ParseRow(const Json::Value& value) {
    Entry row;
    row.Parse(value);
}

// Takes the row by value, so the shared base row stays unchanged and every case starts from the
// same valid one.
Json::Value With(Json::Value row, const char* key, const Json::Value& member) {
    row[key] = member;
    return row;
}

TEST(KQLevelTableEntryDeathTest, MalformedRowsAreFatal) {
    const Json::Value normal = LevelRow(3, KQLEVEL_TYPE_NORMAL);
    // The level type must be a JSON number. The text "0" is not converted, unlike the text form of
    // the reward id.
    EXPECT_FATAL(ParseRow<LEVEL_WORLD_TABLE_ENTRY>(With(normal, "LevelType", "0")),
                 "Level Type must be int!");
    EXPECT_FATAL(ParseRow<LEVEL_WORLD_TABLE_ENTRY>(With(normal, "LevelFile", "a,b")),
                 "Table is wrong!");
    // The same row is run twice because the stop reports two things: the general message and the
    // value that broke the rule, here the count of 2 files. The pattern is a regular expression,
    // hence the escaped parentheses.
    EXPECT_DEATH(ParseRow<LEVEL_WORLD_TABLE_ENTRY>(With(normal, "LevelFile", "a,b")),
                 "Assertion failed: aLevelFiles.size\\(\\):2");
    // An obstacle row needs three files, so two are as wrong here as they are for a normal row,
    // which takes one.
    EXPECT_FATAL(ParseRow<LEVEL_WORLD_TABLE_ENTRY>(
                     With(LevelRow(3, KQLEVEL_TYPE_OBSTACLE), "LevelFile", "a,b")),
                 "Table is wrong!");
    EXPECT_FATAL(ParseRow<LEVEL_WORLD_TABLE_ENTRY>(With(normal, "AvaiableItems", "1,2,3,4")),
                 "Table is wrong!");
    // The item failure names the row's id, 3, so the bad row can be found in the table.
    EXPECT_DEATH(ParseRow<LEVEL_WORLD_TABLE_ENTRY>(With(normal, "AvaiableItems", "1,2,3,4")),
                 "Assertion failed: entry.m_ID:3");
    // Fewer than four boosts are filled up, but a fifth has no slot and is fatal.
    EXPECT_FATAL(ParseRow<LEVEL_WORLD_TABLE_ENTRY>(With(normal, "LevelBoostItems", "1,1,1,1,1")),
                 "Table is wrong!");
    EXPECT_FATAL(ParseRow<LEVEL_WORLD_TABLE_ENTRY>(LevelRow(10000, KQLEVEL_TYPE_NORMAL)),
                 "Level id error");
    // Id 10000 is refused by the world row and by the week row alike, so it belongs to neither
    // table; 10001 is accepted as a week id.
    EXPECT_FATAL(ParseRow<LEVEL_EVENT_TABLE_ENTRY>(LevelRow(10000, KQLEVEL_TYPE_NORMAL)),
                 "Level id error");
    // A week end-of-map row is stricter than a world one, which takes a short item list.
    EXPECT_FATAL(ParseRow<LEVEL_EVENT_TABLE_ENTRY>(
                     With(LevelRow(10009, KQLEVEL_TYPE_END_OF_MAP), "AvaiableItems", "1,2")),
                 "Table is wrong!");
    EXPECT_FATAL(ParseRow<LEVEL_BALLOON_TABLE_ENTRY>(LevelRow(20000, KQLEVEL_TYPE_CLIMBER)),
                 "Level id error");
    EXPECT_FATAL(ParseRow<LEVEL_BALLOON_TABLE_ENTRY>(
                     With(LevelRow(20002, KQLEVEL_TYPE_CLIMBER), "LevelBoostItems", "0,0,0,0,0")),
                 "Table is wrong!");
}

// The event archives are downloads: their readers check each row first and refuse the ones
// the parse would stop on, with the parse's message.
TEST(KQLevelTableEntryDeathTest, TheEventRowChecksFlagWhatTheirParseStopsOn) {
    struct Case {
        const char* name;
        bool balloon;
        Json::Value row;
        const char* message;  // null: the row reads
    };
    const Json::Value week = LevelRow(10001, KQLEVEL_TYPE_NORMAL);
    const Json::Value balloon = LevelRow(20001, KQLEVEL_TYPE_CLIMBER);
    // Each element names Case because the loop has no other way to deduce the type of the braced
    // list.
    for (const Case& c : {
             Case{"week row", false, week, nullptr},
             Case{"week end of map", false, LevelRow(10009, KQLEVEL_TYPE_END_OF_MAP), nullptr},
             Case{"week world id", false, LevelRow(10000, KQLEVEL_TYPE_NORMAL), "Level id error"},
             Case{"week end of map with two items", false,
                  With(LevelRow(10009, KQLEVEL_TYPE_END_OF_MAP), "AvaiableItems", "1,2"),
                  "Table is wrong!"},
             Case{"week type as text", false, With(week, "LevelType", "0"),
                  "Level Type must be int!"},
             Case{"balloon row", true, balloon, nullptr},
             Case{"balloon tournament id", true, LevelRow(20000, KQLEVEL_TYPE_CLIMBER),
                  "Level id error"},
             Case{"balloon five boosts", true, With(balloon, "LevelBoostItems", "0,0,0,0,0"),
                  "Table is wrong!"},
             Case{"balloon two files", true, With(balloon, "LevelFile", "a,b"), "Table is wrong!"},
         }) {
        SCOPED_TRACE(c.name);
        // CheckRow works on the JSON value alone and needs no entry object. It returns an empty
        // optional for a row that would parse.
        const std::optional<KQRowDefect> defect = c.balloon
                                                      ? LEVEL_BALLOON_TABLE_ENTRY::CheckRow(c.row)
                                                      : LEVEL_EVENT_TABLE_ENTRY::CheckRow(c.row);
        if (!c.message) {
            // The streamed reason is evaluated only when the expectation fails, and then there is
            // a defect to read it from.
            EXPECT_FALSE(defect) << defect->reason;
            continue;
        }
        // Asserted rather than expected, because the next line reads the defect.
        ASSERT_TRUE(defect);
        EXPECT_EQ(defect->message, c.message);
        // The same row then goes through the real parse, which must stop with the same message.
        // This ties the two together: a rule changed in only one of them fails here.
        if (c.balloon) {
            EXPECT_FATAL(ParseRow<LEVEL_BALLOON_TABLE_ENTRY>(c.row), c.message);
        } else {
            EXPECT_FATAL(ParseRow<LEVEL_EVENT_TABLE_ENTRY>(c.row), c.message);
        }
    }
}

}  // namespace

namespace {

using testing_support::LogCapture;
using testing_support::MemorySource;
using testing_support::MinimalLevelJson;

// Parses first and then attaches the source. The row keeps a plain pointer to it, so the source
// must outlive the row and every load made through it.
template <typename Entry>
Entry RowFrom(const Json::Value& value, MemorySource& source) {
    Entry row;
    row.Parse(value);
    row.m_pFileSource = &source;
    return row;
}

TEST(KQLevelTableEntryTest, RowsLoadTheirLevelFilesOfTheirOwnType) {
    MemorySource source;
    source.add("levels/3.json", MinimalLevelJson(0));
    source.add("levels/4.json", MinimalLevelJson(2));
    source.add("levels/5.json", MinimalLevelJson(5));
    for (const char* part : {"a", "b", "c"}) {
        source.add(std::string("levels/6") + part + ".json", MinimalLevelJson(0));
    }

    const auto bonus = RowFrom<LEVEL_WORLD_TABLE_ENTRY>(LevelRow(3, KQLEVEL_TYPE_BONUS), source);
    ASSERT_NE(bonus.LoadLevelData(), nullptr);
    // The file was built with type 0, yet the level reports the row's type: a bonus row accepts
    // such a file and passes its own type on.
    EXPECT_EQ(bonus.LoadLevelData()->GetLevelType(), KQLEVEL_TYPE_BONUS);

    // Row 4 says normal while its file was built with type 2. That mismatch is refused with a null
    // level and a log line, not a fatal stop.
    const Json::Value normalOnBoss = LevelRow(4, KQLEVEL_TYPE_NORMAL);
    {
        LogCapture log;
        EXPECT_EQ(RowFrom<LEVEL_WORLD_TABLE_ENTRY>(normalOnBoss, source).LoadLevelData(), nullptr);
        EXPECT_TRUE(log.contains("Level type should be the same!", 2));
    }
    const auto obstacle =
        RowFrom<LEVEL_WORLD_TABLE_ENTRY>(LevelRow(6, KQLEVEL_TYPE_OBSTACLE), source);
    // An obstacle row has three files, so it loads them by index only and gives no level through
    // LoadLevelData. Index 3 is past the last file, and a row of another type has no obstacle
    // levels even at index 0.
    EXPECT_EQ(obstacle.LoadLevelData(), nullptr);
    for (int index = 0; index < 3; ++index) {
        EXPECT_NE(obstacle.LoadObstacleLevelData(index), nullptr) << index;
    }
    EXPECT_EQ(obstacle.LoadObstacleLevelData(3), nullptr);
    EXPECT_EQ(bonus.LoadObstacleLevelData(0), nullptr);

    // Week obstacle files must be obstacle levels.
    const auto weekObstacle =
        RowFrom<LEVEL_EVENT_TABLE_ENTRY>(LevelRow(10006, KQLEVEL_TYPE_OBSTACLE), source);
    // Files can be added after the row was made, since they are looked up only when a level is
    // loaded. The second one has type 0, which the world obstacle row above accepts and the week
    // row refuses.
    source.add("levels/10006a.json", MinimalLevelJson(3));
    source.add("levels/10006b.json", MinimalLevelJson(0));
    EXPECT_NE(weekObstacle.LoadObstacleLevelData(0), nullptr);
    EXPECT_EQ(weekObstacle.LoadObstacleLevelData(1), nullptr);
    EXPECT_EQ(weekObstacle.LoadLevelData(), nullptr);

    // Balloon rows load only climber levels.
    source.add("levels/20005.json", MinimalLevelJson(5));
    source.add("levels/20006.json", MinimalLevelJson(0));
    EXPECT_NE(RowFrom<LEVEL_BALLOON_TABLE_ENTRY>(LevelRow(20005, KQLEVEL_TYPE_CLIMBER), source)
                  .LoadLevelData(),
              nullptr);
    // This row and its file agree on the type, but a balloon row that is not a climber row still
    // gives no level.
    EXPECT_EQ(RowFrom<LEVEL_BALLOON_TABLE_ENTRY>(LevelRow(20006, KQLEVEL_TYPE_NORMAL), source)
                  .LoadLevelData(),
              nullptr);
    LogCapture log;
    // Here the row is of the right type and the file is not, so the refusal comes from comparing
    // the two and is logged.
    EXPECT_EQ(RowFrom<LEVEL_BALLOON_TABLE_ENTRY>(LevelRow(20006, KQLEVEL_TYPE_CLIMBER), source)
                  .LoadLevelData(),
              nullptr);
    EXPECT_TRUE(log.contains("Level type should be the same;", 2));
}

TEST(KQLevelTableEntryTest, AMissingLevelFileGivesNoLevel) {
    // The source stays empty, so opening the file is what fails. Two lines are expected: one about
    // the file that did not open and one from the loader, both with its path.
    MemorySource source;
    LogCapture log;
    EXPECT_EQ(
        RowFrom<LEVEL_WORLD_TABLE_ENTRY>(LevelRow(9, KQLEVEL_TYPE_NORMAL), source).LoadLevelData(),
        nullptr);
    EXPECT_TRUE(log.contains("Failed to open file levels/9.json", 2));
    EXPECT_TRUE(log.contains("ImplLoadLevelData, Failed to load level file: levels/9.json", 2));
}

}  // namespace
