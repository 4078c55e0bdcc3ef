/*
 * Exercises a script table that can be read by row index and by id. The table tests write their
 * rows as JSON text, load them through the fixture's package and compare lookups, log lines or
 * calls of the update hook. One of them adjusts the loaded table through the static call of the
 * base class, and the last test uses an entry without a table.
 */
#include "Classes/MatchKernel/Data/KQScriptTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/JsonOf.h"
#include "support/Data/TableFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;

constexpr const char* kPath = "tables/script.json";

class KQScriptTableTest : public testing_support::TableFixture {
protected:
    // Takes the text of the row array alone and wraps it as the "objects" member of the root.
    std::shared_ptr<KQScriptTable> load(const std::string& rows) {
        installPackage({{kPath, R"({"objects": )" + rows + "}"}});
        auto table = std::make_shared<KQScriptTable>();
        table->Load(kPath);
        return table;
    }
};

constexpr const char* kRows = R"([
    {"id": 1, "function_name": "priceA", "md5": "aaaa"},
    {"id": 2, "function_name": "priceB", "md5": "bbbb"},
    {"id": 1, "function_name": "priceC", "md5": "cccc"}
])";

// Id 1 occurs twice, so the three rows give size 3 but two ids: index 0 is still priceA, while id
// 1 finds priceC from the last row.
TEST_F(KQScriptTableTest, EntriesKeepRowOrderAndALaterRowTakesTheId) {
    const auto table = load(kRows);
    ASSERT_EQ(table->getSize(), 3);
    EXPECT_EQ(table->GetEntry(0)->m_strFunctionName, "priceA");
    EXPECT_EQ(table->GetEntry(2)->m_strMd5, "cccc");
    EXPECT_EQ(table->GetEntryByID(1)->m_strFunctionName, "priceC");
    EXPECT_EQ(table->GetEntryByID(2)->m_strFunctionName, "priceB");
    EXPECT_TRUE(table->ExistEntryWithID(2));
    EXPECT_FALSE(table->ExistEntryWithID(3));
}

TEST_F(KQScriptTableTest, BadLookupsLogAndAnswerNull) {
    const auto table = load(kRows);
    LogCapture capture;
    EXPECT_EQ(table->GetEntry(3), nullptr);
    EXPECT_EQ(table->GetEntry(-1), nullptr);
    EXPECT_EQ(table->GetEntryByID(9), nullptr);
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"Invalid item entry index: 3 in script table",
                                        "Invalid item entry index: -1 in script table",
                                        "Invalid item entry name: 9 in script table"}));

    // A table with no rows gets its own message, distinct from the one for an unknown id.
    const auto empty = load("[]");
    capture.clear();
    EXPECT_EQ(empty->GetEntryByID(1), nullptr);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"script table is used before initialized"});
}

TEST_F(KQScriptTableTest, EveryReparseCallsTheUpdateHook) {
    std::vector<std::string> seen;
    // The hook has to be set before the load, since the load's own parse is the first call
    // expected. It looks up id 2 in the table it is given, so the new rows must be in place when
    // it runs.
    KQScriptTable::SetUpdateScriptHook(
        [&seen](KQScriptTable& table) { seen.push_back(table.GetEntryByID(2)->m_strMd5); });
    const auto table = load(kRows);
    EXPECT_EQ(seen, std::vector<std::string>{"bbbb"});

    KQTableBase::AdjustAllTables(
        JsonOf(R"([{"table_name": "script", "id": 2, "column_name": "md5", "new_val": "dddd"}])"));
    EXPECT_EQ(seen, (std::vector<std::string>{"bbbb", "dddd"}));
    EXPECT_EQ(table->GetEntryByID(2)->m_strMd5, "dddd");
}

TEST_F(KQScriptTableTest, AnEntryWritesItsThreeKeys) {
    KQSCRIPTTABLE_ENTRY entry;
    entry.Parse(JsonOf(R"({"id": 4, "function_name": "f", "md5": "m", "other": 1})"));
    EXPECT_EQ(StyledJsonText(entry.toJSON()),
              StyledJsonText(JsonOf(R"({"id": 4, "function_name": "f", "md5": "m"})")));
}

}  // namespace
