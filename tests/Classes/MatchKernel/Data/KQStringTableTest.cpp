/*
 * Covers text lookup by key and the fatal handling of defective files. Good rows are loaded once
 * and queried; each defective file is loaded into a fresh table and must stop the process with the
 * message listed for it.
 */
#include "Classes/MatchKernel/Data/KQStringTable.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Data/DataPackageFixture.h"
#include "support/Fatal.h"

namespace {

constexpr const char* kPath = "tables/string.json";

class KQStringTableTest : public testing_support::DataPackageFixture {};

TEST_F(KQStringTableTest, TextsHaveTheirEscapesResolvedAndALaterRowWins) {
    // In this raw string \\n reaches the JSON reader as an escaped backslash, so the parsed text
    // holds a backslash and an n. The table turns the pair into a newline, and does the same for a
    // tab in a key. A missing key answers itself.
    installPackage({{kPath, R"({"objects": [
        {"key": "greeting", "value": "old"},
        {"key": "greeting", "value": "Hello\\nWorld\\t!"},
        {"key": "two\\tparts", "value": "x"}
    ]})"}});
    KQStringTable table;
    EXPECT_TRUE(table.Load(kPath));
    EXPECT_EQ(table.GetStr("greeting"), "Hello\nWorld\t!");
    EXPECT_EQ(table.GetStr("two\tparts"), "x");
    EXPECT_EQ(table.GetStr("missing"), "missing");
}

TEST_F(KQStringTableTest, EveryDefectOfTheFileStopsTheProcess) {
    // In bad_row.json the 3 is the second of three rows, which the message counts from one as 2/3.
    installPackage({{"tables/broken.json", "{ not json"},
                    {"tables/array.json", "[]"},
                    {"tables/no_rows.json", R"({"rows": []})"},
                    {"tables/object_rows.json", R"({"objects": {}})"},
                    {"tables/bad_row.json", R"({"objects": [{"key": "a"}, 3, {"key": "b"}]})"}});
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"tables/none.json", "Failed to open file: \"tables/none.json\""},
        {"tables/broken.json", "Failed to parse json file \"tables/broken.json\""},
        {"tables/array.json", "Root object format is not correct"},
        {"tables/no_rows.json", "No reward object found in file"},
        {"tables/object_rows.json", "No reward object found in file"},
        {"tables/bad_row.json", "rewards object is not correct: 2/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        KQStringTable table;
        EXPECT_FATAL(table.Load(c.path), c.message);
    }
    KQStringTable table;
    EXPECT_DEATH(table.Load("tables/array.json"),
                 testing_support::LiteralPattern("Classes/MatchKernel/Data/KQStringTable.cpp"));
}

}  // namespace
