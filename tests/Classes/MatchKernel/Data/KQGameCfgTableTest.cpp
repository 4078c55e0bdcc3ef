/*
 * Covers the key and value table of the game configuration, from the packaged JSON file to the
 * text and integer getters. Each test installs a package first and then loads a table from it,
 * since Load reads from that package. A row whose key or value is not text is skipped with a log
 * line, whereas a missing file, broken JSON or a wrong overall structure stops the process.
 * Lookups of absent keys give an empty text or 0.
 */
#include "Classes/MatchKernel/Data/KQGameCfgTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "support/Data/DataPackageFixture.h"
#include "support/Data/LocalizationFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::KeyValueText;
using testing_support::LiteralPattern;

using KQGameCfgTableTest = testing_support::DataPackageFixture;

TEST_F(KQGameCfgTableTest, ValuesByKeyWithTheLaterRowWinning) {
    // SERVER_URL appears twice with different values, so the result shows that the later row
    // replaces the earlier one.
    installPackage(
        {{"tables/game_cfg.json", KeyValueText({{"SERVER_URL", "http://127.0.0.1:1/old"},
                                                {"BI_SERVER_URL", "http://127.0.0.1:2/bi"},
                                                {"SERVER_URL", "http://127.0.0.1:1/new"},
                                                {"AD_INTERVAL_SECONDS", "300"},
                                                {"EMPTY", ""}})}});
    KQGameCfgTable table;
    EXPECT_TRUE(table.Load("tables/game_cfg.json"));
    EXPECT_STREQ(table.GetServerURL(), "http://127.0.0.1:1/new");
    EXPECT_STREQ(table.GetBIServerURL(), "http://127.0.0.1:2/bi");
    EXPECT_EQ(table.GetValueAsInt("AD_INTERVAL_SECONDS"), 300);
    EXPECT_STREQ(table.GetValue("MISSING"), "");
    EXPECT_EQ(table.GetValueAsInt("MISSING"), 0);
    EXPECT_EQ(table.GetValueAsInt("EMPTY"), 0);
}

TEST_F(KQGameCfgTableTest, IntegerValuesReadAsAtoiDoesWithinTheIntRange) {
    // The last two values do not fit an int and are expected at its limits, not wrapped around.
    // "12abc" gives 12, as reading stops at the first character that is not a digit.
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"42", 42},
        {"-5", -5},
        {" 7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case installs its own package under the same file name and reads it with a new
        // table, so no value is carried over from the case before.
        installPackage({{"tables/game_cfg.json", KeyValueText({{"N", c.value}})}});
        KQGameCfgTable table;
        table.Load("tables/game_cfg.json");
        EXPECT_EQ(table.GetValueAsInt("N"), c.expected);
    }
}

TEST_F(KQGameCfgTableTest, RowsWithoutTextKeyOrValueAreLeftOutWithALogLine) {
    // The value of "A" is a number, not text, so that row is dropped while "B" still loads. The
    // log counts rows from 1, hence "1/2".
    installPackage({{"tables/game_cfg.json",
                     R"({"objects": [{"key": "A", "value": 1}, {"key": "B", "value": "b"}]})"}});
    testing_support::LogCapture capture;
    KQGameCfgTable table;
    table.Load("tables/game_cfg.json");
    EXPECT_STREQ(table.GetValue("A"), "");
    EXPECT_STREQ(table.GetValue("B"), "b");
    EXPECT_TRUE(capture.contains("tables/game_cfg.json: row 1/2 is left out", 2));
}

TEST_F(KQGameCfgTableTest, EveryDefectOfTheFileStopsTheProcess) {
    // Builds ten rows whose third is the number 3: two empty objects, the number, then seven more
    // objects from the loop. This gives "3/10" in the message and shows that the empty objects
    // before it do not stop the load.
    std::string tenRows = R"({"objects": [{}, {}, 3)";
    for (int i = 3; i < 10; ++i) {
        tenRows += ", {}";
    }
    tenRows += "]}";
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"tables/none.json", "", "Failed to open file: \"tables/none.json\""},
        {"tables/broken.json", "{\"objects\": [",
         "Failed to parse json file \"tables/broken.json\""},
        {"tables/empty.json", " ", "Failed to parse json file \"tables/empty.json\""},
        {"tables/array.json", "[]", "Root object format is not correct"},
        {"tables/text.json", "\"objects\"", "Root object format is not correct"},
        {"tables/no_rows.json", "{}", "No reward object found in file"},
        {"tables/null_rows.json", R"({"objects": null})", "No reward object found in file"},
        {"tables/text_rows.json", R"({"objects": "rows"})", "No reward object found in file"},
        {"tables/bad_row.json", tenRows, "rewards object is not correct: 3/10"},
        {"tables/null_row.json", R"({"objects": [null]})", "rewards object is not correct: 1/1"},
    };
    std::map<std::string, std::string> entries;
    for (const auto& c : cases) {
        // An entry without bytes is not installed, which is how "tables/none.json" comes to be
        // missing. "tables/empty.json" therefore holds a blank, or it would fail as a missing file
        // and not as a parse error.
        if (!c.bytes.empty()) {
            entries[c.name] = c.bytes;
        }
    }
    installPackage(entries);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KQGameCfgTable table;
        EXPECT_FATAL(table.Load(c.name), c.message);
    }
    KQGameCfgTable table;
    // The message checks above do not look at the place of the failure; this one requires the
    // source file name in the output.
    EXPECT_DEATH(table.Load("tables/array.json"),
                 LiteralPattern("Classes/MatchKernel/Data/KQGameCfgTable.cpp:"));
}

}  // namespace
