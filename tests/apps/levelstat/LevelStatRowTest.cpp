/*
 * Checks the three outputs of the level statistics, a text table, CSV and JSON, from one shared
 * set of rows. The table and CSV are compared character by character, so a change of width,
 * precision or column order shows up here, while the JSON is parsed back and checked by value.
 */
#include "apps/levelstat/LevelStatRow.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

// One row for each shape the writers must handle: a full one, one without a mean of moves, and one
// with only an error. The index into stars is the number of stars, so {2, 1, 3, 2} adds up to the
// 8 plays, and the 1 + 3 + 2 above zero stars are the 6 wins.
std::vector<LevelStatRow> SampleRows() {
    LevelStatRow moves;
    moves.level = "levels/level_0001.lv";
    moves.plays = 8;
    moves.stars = {2, 1, 3, 2};
    moves.wins = 6;
    moves.meanMovesUsed = 17.25;
    moves.seconds = 0.5;

    LevelStatRow timed;
    timed.level = "timed,1.lv";
    timed.plays = 4;
    timed.stars = {4, 0, 0, 0};
    timed.seconds = 0.125;

    LevelStatRow broken;
    broken.level = "missing.lv";
    broken.error = "cannot read the level file";
    return {moves, timed, broken};
}

// Without plays the rate would be 0 / 0, so it has to answer 0 instead.
TEST(LevelStatRowTest, WinRateIsZeroWithoutPlays) {
    LevelStatRow row;
    EXPECT_EQ(row.WinRate(), 0.0);
    row.plays = 4;
    row.wins = 1;
    EXPECT_EQ(row.WinRate(), 0.25);
}

TEST(LevelStatRowTest, TableAlignsTheColumnsAndShowsErrors) {
    std::ostringstream out;
    WriteLevelStatTable(out, SampleRows());
    // 17.25 and 0.125 are exact in binary and lie halfway between two printed values, so they
    // round to the even digit: 17.2 and 0.12.
    EXPECT_EQ(out.str(),
              "level                 plays     0*     1*     2*     3*    win%  moves  seconds\n"
              "levels/level_0001.lv      8      2      1      3      2   75.0%   17.2     0.50\n"
              "timed,1.lv                4      4      0      0      0    0.0%      -     0.12\n"
              "missing.lv           error: cannot read the level file\n");
}

TEST(LevelStatRowTest, CsvQuotesFieldsWithSeparatorsAndLeavesMissingMovesEmpty) {
    std::ostringstream out;
    WriteLevelStatCsv(out, SampleRows());
    // The win rate is a fraction here, 6 / 8 = 0.7500, not a percentage. The failed row still
    // fills its number columns, so each line has ten fields.
    EXPECT_EQ(out.str(),
              "level,plays,stars0,stars1,stars2,stars3,win_rate,mean_moves_used,seconds,error\n"
              "levels/level_0001.lv,8,2,1,3,2,0.7500,17.2,0.500,\n"
              "\"timed,1.lv\",4,4,0,0,0,0.0000,,0.125,\n"
              "missing.lv,0,0,0,0,0,0.0000,,0.000,cannot read the level file\n");
}

TEST(LevelStatRowTest, JsonCarriesEveryFigure) {
    std::ostringstream out;
    WriteLevelStatJson(out, 42, 8, SampleRows());
    Json::Value root;
    ASSERT_TRUE(ParseJsonText(out.str(), root, false));
    EXPECT_EQ(root["seed"].asUInt64(), 42u);
    EXPECT_EQ(root["plays"].asInt(), 8);
    ASSERT_EQ(root["levels"].size(), 3u);
    const Json::Value& first = root["levels"][0];
    EXPECT_EQ(first["level"].asString(), "levels/level_0001.lv");
    EXPECT_EQ(first["plays"].asInt(), 8);
    EXPECT_EQ(first["stars"].size(), 4u);
    EXPECT_EQ(first["stars"][2].asInt(), 3);
    EXPECT_DOUBLE_EQ(first["win_rate"].asDouble(), 0.75);
    // JSON keeps the full 17.25 that the table and CSV round to 17.2.
    EXPECT_DOUBLE_EQ(first["mean_moves_used"].asDouble(), 17.25);
    EXPECT_DOUBLE_EQ(first["seconds"].asDouble(), 0.5);
    EXPECT_FALSE(first.isMember("error"));
    EXPECT_TRUE(root["levels"][1]["mean_moves_used"].isNull());
    EXPECT_EQ(root["levels"][2]["error"].asString(), "cannot read the level file");
}

}  // namespace
