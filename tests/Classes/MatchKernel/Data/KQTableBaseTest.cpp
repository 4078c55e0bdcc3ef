/*
 * Exercises the shared table base: reading rows from a package file, changing single values by a
 * list of records, and keeping such a list in a store for the next start. A counting subclass
 * stands in for a real table and shows how often the rows were parsed. Records reach one table
 * directly, or the loaded tables through static calls. Those calls share the list of live tables
 * and the store given to Init, so the order of load, Init and adjustment matters.
 */
#include "Classes/MatchKernel/Data/KQTableBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/JsonOf.h"
#include "support/Data/TableFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// Keeps the rows as the base holds them and merely counts parses, so a count of 1 means loaded and
// not adjusted since.
class CountingTable : public KQTableBase {
public:
    using KQTableBase::KQTableBase;
    bool ReLoadFromJson() override {
        ++reloads;
        return true;
    }
    const Json::Value& rows() const { return m_jsonRows; }
    int reloads = 0;
};

// A table whose readers rely on a price above 0 in every row.
class PricedTable : public CountingTable {
protected:
    // Returning nullopt accepts the row. The second text of a defect is the one that shows up in
    // the log line of a refused record.
    std::optional<KQRowDefect> FindRowDefect(const Json::Value& row) const override {
        if (row["price"].isInt() && row["price"].asInt() > 0) {
            return std::nullopt;
        }
        return KQRowDefect{"Table is wrong!", "price is not above 0", {}};
    }
};

// Id 3 stands twice to show which of two equal ids an adjustment takes. The "other" member must
// not end up in the rows.
constexpr const char* kItems = R"({"objects": [
    {"id": 1, "price": 10},
    {"id": 3, "price": 20},
    {"id": 3, "price": 30}
], "other": 1})";

// Each part is a Json::Value so that a test can also pass a kind that does not fit, such as null
// for the table name or the text "3" for the id.
Json::Value Record(const Json::Value& table, const Json::Value& id, const Json::Value& column,
                   const Json::Value& newValue) {
    Json::Value record;
    record["table_name"] = table;
    record["id"] = id;
    record["column_name"] = column;
    record["new_val"] = newValue;
    return record;
}

Json::Value ListOf(const Json::Value& record) {
    Json::Value list(Json::arrayValue);
    list.append(record);
    return list;
}

class KQTableBaseTest : public testing_support::TableFixture {
protected:
    static std::shared_ptr<CountingTable> load(const char* path) {
        auto table = std::make_shared<CountingTable>();
        table->Load(path);
        return table;
    }
};

// The name is the path without its folder, cut at the first dot: tables/a.b.json gives a, not a.b,
// and tables/level stays level.
TEST_F(KQTableBaseTest, LoadReadsTheRowsNamesTheTableAndParsesOnce) {
    installPackage({{"tables/crystal_store.json", kItems},
                    {"tables/level", kItems},
                    {"tables/a.b.json", kItems},
                    {"item.json", kItems}});
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"tables/crystal_store.json", "crystal_store"},
        {"tables/level", "level"},
        {"tables/a.b.json", "a"},
        {"item.json", "item"},
    };
    // Creating the package manager logs lines of its own. Doing it before the first capture leaves
    // just the table's line in each captured log.
    KQZIPFileMgr::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture capture;
        const auto table = load(c.path);
        EXPECT_EQ(table->GetTableName(), c.name);
        EXPECT_EQ(capture.texts(),
                  std::vector<std::string>{std::string("Load table name ") + c.name});
        EXPECT_EQ(table->reloads, 1);
        EXPECT_EQ(StyledJsonText(table->rows()), StyledJsonText(JsonOf(kItems)["objects"]));
    }
}

TEST_F(KQTableBaseTest, ATableThatCannotBeLoadedStopsTheProcessNamingThePath) {
    installPackage({{"tables/broken.json", "{ not json"},
                    {"tables/rowless.json", R"({"rows": []})"},
                    {"tables/object_rows.json", R"({"objects": {}})"},
                    {"tables/array_root.json", "[1]"}});
    for (const char* path : {"tables/none.json", "tables/broken.json", "tables/rowless.json",
                             "tables/object_rows.json", "tables/array_root.json"}) {
        SCOPED_TRACE(path);
        EXPECT_FATAL(load(path), std::string("cannot load table \"") + path + "\"");
    }
    EXPECT_DEATH(load("tables/none.json"),
                 testing_support::LiteralPattern("Classes/MatchKernel/Data/KQTableBase.cpp"));
}

TEST_F(KQTableBaseTest, LoadJsonLogsWhyTheFileWasNotRead) {
    installPackage({{"tables/broken.json", "{ not json"}, {"tables/rowless.json", "{}"}});
    CountingTable table;
    LogCapture capture;
    EXPECT_FALSE(table.LoadJson("tables/none.json"));
    EXPECT_TRUE(capture.contains("KQTableBase::LoadJson, Failed to open file tables/none.json\n"));
    EXPECT_FALSE(table.LoadJson("tables/broken.json"));
    EXPECT_TRUE(capture.contains(
        "KQTableBase::LoadJson, Failed to parse from json file: tables/broken.json"));
    // A root without "objects" is the quiet case: false comes back with no log line, and the rows
    // stay null.
    capture.clear();
    EXPECT_FALSE(table.LoadJson("tables/rowless.json"));
    EXPECT_TRUE(capture.texts().empty());
    EXPECT_TRUE(table.rows().isNull());
}

TEST_F(KQTableBaseTest, AnAdjustmentChangesTheFirstRowWithTheIdAndReparses) {
    installPackage({{"tables/item.json", kItems}});
    const auto table = load("tables/item.json");
    LogCapture capture;
    // The rows at index 1 and 2 both have id 3. The first takes 50, the second keeps its 30, and
    // the reload count goes from 1 to 2.
    EXPECT_TRUE(table->AdjustAndReload(ListOf(Record("item", 3, "price", JsonOf("50")))));
    EXPECT_EQ(table->rows()[1]["price"].asInt(), 50);
    EXPECT_EQ(table->rows()[2]["price"].asInt(), 30);
    EXPECT_EQ(table->reloads, 2);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"adjust and reload table item"});
}

TEST_F(KQTableBaseTest, ARecordThatWouldGiveARowADefectIsRefusedAndTheRestOfTheListApplies) {
    installPackage({{"tables/item.json", kItems}});
    auto table = std::make_shared<PricedTable>();
    table->Load("tables/item.json");
    // Price 0 has the same JSON type as the old value, so it passes the type rule and is refused
    // by FindRowDefect. The record after it still applies, and one parse serves the whole list.
    Json::Value list = ListOf(Record("item", 1, "price", JsonOf("0")));
    list.append(Record("item", 3, "price", JsonOf("25")));
    LogCapture capture;
    EXPECT_TRUE(table->AdjustAndReload(list));
    EXPECT_EQ(table->rows()[0]["price"].asInt(), 10);
    EXPECT_EQ(table->rows()[1]["price"].asInt(), 25);
    EXPECT_EQ(table->reloads, 2);
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{
                  "adjust table item refused: row 1 column price, price is not above 0",
                  "adjust and reload table item"}));

    // Only refused records: nothing to re-parse.
    EXPECT_TRUE(table->AdjustAndReload(ListOf(Record("item", 3, "price", JsonOf("-4")))));
    // The call still answers true, but with no row changed the reload count stays 2.
    EXPECT_EQ(table->rows()[1]["price"].asInt(), 25);
    EXPECT_EQ(table->reloads, 2);
}

// The member's value and "new_val" as the JSON reader gives them, unless built in code.
struct TypeCase {
    const char* name;
    const char* member;  // null: the row lacks the member
    Json::Value newValue;
    bool applies;
};

// Each case becomes one row whose id is its position in the list, so case 4 is {"id": 4, "v": 2.5}
// and its record can hit no other row. Integer and real count as different types: 50.0 is not
// taken for 20, nor 3 for 2.5.
TEST_F(KQTableBaseTest, OnlyAValueOfExactlyTheMembersTypeReplacesIt) {
    const TypeCase cases[] = {
        {"int onto int", "20", JsonOf("50"), true},
        {"negative int onto int", "20", JsonOf("-5"), true},
        {"real onto int", "20", JsonOf("50.0"), false},
        {"text onto int", "20", JsonOf(R"("50")"), false},
        {"int onto real", "2.5", JsonOf("3"), false},
        {"real onto real", "2.5", JsonOf("3.5"), true},
        {"text onto text", R"("a")", JsonOf(R"("b")"), true},
        {"bool onto bool", "true", JsonOf("false"), true},
        {"int onto bool", "true", JsonOf("1"), false},
        {"array onto array", "[1]", JsonOf("[2, 3]"), true},
        {"object onto array", "[1]", JsonOf("{}"), false},
        {"object onto object", R"({"a": 1})", JsonOf(R"({"b": 2})"), true},
        {"null onto null", "null", Json::Value(), true},
        {"null onto a missing member", nullptr, Json::Value(), true},
        {"int onto a missing member", nullptr, JsonOf("5"), false},
        {"int onto null", "null", JsonOf("5"), false},
        {"unsigned built in code onto int", "20", Json::Value(50u), true},
        {"integer beyond 64 signed bits onto int", "20", JsonOf("18446744073709551615"), false},
    };
    std::string rows;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        rows += (i == 0 ? "" : ",") + std::string(R"({"id": )") + std::to_string(i) +
                (cases[i].member ? std::string(R"(, "v": )") + cases[i].member : "") + "}";
    }
    installPackage({{"tables/types.json", R"({"objects": [)" + rows + "]}"}});
    const auto table = load("tables/types.json");

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TypeCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const int id = static_cast<int>(i);
        const std::string before = StyledJsonText(table->rows()[id]);
        const int reloads = table->reloads;
        EXPECT_TRUE(table->AdjustAndReload(ListOf(Record("types", id, "v", c.newValue))));
        if (c.applies) {
            // rows() is const, so reading an absent "v" gives null and adds nothing. For null onto
            // a missing member the text therefore matches either way, and it is the reload count
            // that shows the record was taken.
            EXPECT_EQ(StyledJsonText(table->rows()[id]["v"]), StyledJsonText(c.newValue));
            EXPECT_EQ(table->reloads, reloads + 1);
        } else {
            EXPECT_EQ(StyledJsonText(table->rows()[id]), before);
            EXPECT_EQ(table->reloads, reloads);
        }
    }
}

TEST_F(KQTableBaseTest, RecordsThatDoNotFitAreSkippedSilently) {
    installPackage({{"tables/item.json", kItems}});
    const auto table = load("tables/item.json");
    Json::Value list(Json::arrayValue);
    // Each record breaks one condition while the rest of it fits: another table, no table name, an
    // id that is text or real, an id without a row, a column name that is null or a number. The
    // last two entries are not records at all.
    list.append(Record("store", 3, "price", 50));
    list.append(Record(Json::Value(), 3, "price", 50));
    list.append(Record("item", "3", "price", 50));
    list.append(Record("item", 3.0, "price", 50));
    list.append(Record("item", 7, "price", 50));
    list.append(Record("item", 3, Json::Value(), 50));
    list.append(Record("item", 3, 1, 50));
    list.append("not a record");
    list.append(Json::Value());
    const std::string before = StyledJsonText(table->rows());

    LogCapture capture;
    EXPECT_TRUE(table->AdjustAndReload(list));
    KQTableBase::AdjustAllTables(list);
    EXPECT_EQ(StyledJsonText(table->rows()), before);
    EXPECT_EQ(table->reloads, 1);
    EXPECT_TRUE(capture.texts().empty());
}

TEST_F(KQTableBaseTest, TablesWithoutIntegerIdsAreNeverAdjusted) {
    // In the first three files the second row has id 3 and would match the record. The row before
    // it has a text id, no id or the real 1.0, and that one row is enough to shut the table out.
    // The empty table has no id to go by.
    installPackage({{"tables/text_ids.json", R"({"objects": [{"id": "a"}, {"id": 3, "v": 1}]})"},
                    {"tables/no_ids.json", R"({"objects": [{"v": 1}, {"id": 3, "v": 1}]})"},
                    {"tables/real_ids.json", R"({"objects": [{"id": 1.0}, {"id": 3, "v": 1}]})"},
                    {"tables/empty.json", R"({"objects": []})"}});
    for (const char* name : {"text_ids", "no_ids", "real_ids", "empty"}) {
        SCOPED_TRACE(name);
        const auto table = load(("tables/" + std::string(name) + ".json").c_str());
        const std::string before = StyledJsonText(table->rows());
        EXPECT_FALSE(table->AdjustAndReload(ListOf(Record(name, 3, "v", 2))));
        EXPECT_EQ(StyledJsonText(table->rows()), before);
        EXPECT_EQ(table->reloads, 1);
    }
}

TEST_F(KQTableBaseTest, AnotherIdColumnIdentifiesTheRows) {
    // The first row has id 1 but reward_id 4. If rows were still found by "id", the record for 1
    // would change that row instead of the second.
    installPackage(
        {{"tables/reward.json",
          R"({"objects": [{"reward_id": 4, "id": 1, "n": 1}, {"reward_id": 1, "n": 2}]})"}});
    auto table = std::make_shared<CountingTable>("reward_id");
    table->Load("tables/reward.json");
    EXPECT_TRUE(table->AdjustAndReload(ListOf(Record("reward", 1, "n", 9))));
    EXPECT_EQ(table->rows()[0]["n"].asInt(), 1);
    EXPECT_EQ(table->rows()[1]["n"].asInt(), 9);
}

TEST_F(KQTableBaseTest, AnInvalidListIsLoggedAndIgnored) {
    installPackage({{"tables/item.json", kItems}});
    const auto table = load("tables/item.json");
    LogCapture capture;
    // Null and an object are both no list. The log shows the value as styled JSON, which ends in a
    // line break of its own.
    EXPECT_FALSE(table->AdjustAndReload(Json::Value()));
    EXPECT_FALSE(table->AdjustAndReload(JsonOf(R"({"a": 1})")));
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{
                  "try to adjust table, but json is invalid null\n",
                  "try to adjust table, but json is invalid {\n   \"a\" : 1\n}\n"}));
    EXPECT_EQ(table->reloads, 1);
}

TEST_F(KQTableBaseTest, AdjustAllTablesReachesEveryLiveTableInLoadOrder) {
    installPackage({{"tables/item.json", kItems}});
    auto gone = load("tables/item.json");
    const auto first = load("tables/item.json");
    const auto second = load("tables/item.json");
    // Destroying the table must take it off the list that AdjustAllTables walks, so two log lines
    // are expected and not three.
    gone.reset();
    LogCapture capture;
    KQTableBase::AdjustAllTables(ListOf(Record("item", 1, "price", 11)));
    EXPECT_EQ(first->rows()[0]["price"].asInt(), 11);
    EXPECT_EQ(second->rows()[0]["price"].asInt(), 11);
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"adjust and reload table item",
                                                         "adjust and reload table item"}));
}

TEST_F(KQTableBaseTest, InitWithNothingStoredAppliesANullList) {
    installPackage({{"tables/item.json", kItems}, {"tables/store.json", kItems}});
    const auto items = load("tables/item.json");
    const auto store = load("tables/store.json");
    MemoryStore memory;
    LogCapture capture;
    // With nothing stored the tables are handed a null list, which each of the two logs as invalid
    // before the closing line. Init still answers true, and it must not write to the store.
    EXPECT_TRUE(KQTableBase::Init(&memory));
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"try to adjust table, but json is invalid null\n",
                                        "try to adjust table, but json is invalid null\n",
                                        "table adjust from db"}));
    EXPECT_EQ(items->reloads, 1);
    EXPECT_EQ(store->reloads, 1);
    EXPECT_EQ(memory.storeCount(), 0);
}

TEST_F(KQTableBaseTest, TheListFromTheServerIsStoredAndAppliedAtTheNextStart) {
    installPackage({{"tables/item.json", kItems}});
    const Json::Value list = ListOf(Record("item", 1, "price", 12));
    MemoryStore memory;
    {
        const auto table = load("tables/item.json");
        // Init hands over the store, so it has to precede AdjustFromServer for the list to be
        // saved.
        KQTableBase::Init(&memory);
        LogCapture capture;
        KQTableBase::AdjustFromServer(list);
        EXPECT_EQ(table->rows()[0]["price"].asInt(), 12);
        EXPECT_TRUE(capture.contains("table adjust from server"));
        EXPECT_EQ(memory.storeCount(), 1);
        EXPECT_EQ(memory.text(), StyledJsonText(list));
    }

    // Plays the restart: the table went with its block and the static state is dropped, so the
    // list can come back from the memory store alone.
    KQTableBase::ResetForTests();
    const auto restarted = load("tables/item.json");
    KQTableBase::Init(&memory);
    EXPECT_EQ(restarted->rows()[0]["price"].asInt(), 12);
    EXPECT_EQ(restarted->reloads, 2);
}

TEST_F(KQTableBaseTest, AnEmptyListFromTheServerReplacesTheStoredOne) {
    installPackage({{"tables/item.json", kItems}});
    MemoryStore memory(StyledJsonText(ListOf(Record("item", 1, "price", 12))));
    KQTableBase::Init(&memory);
    // An empty array is a valid list, unlike null, so it overwrites the stored records. The next
    // Init then logs no invalid list, and price 10 stays.
    KQTableBase::AdjustFromServer(Json::Value(Json::arrayValue));
    EXPECT_EQ(memory.text(), "[]\n");

    const auto table = load("tables/item.json");
    LogCapture capture;
    KQTableBase::Init(&memory);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"table adjust from db"});
    EXPECT_EQ(table->rows()[0]["price"].asInt(), 10);
}

TEST_F(KQTableBaseTest, WithoutAStoreTheServerListIsOnlyApplied) {
    installPackage({{"tables/item.json", kItems}});
    const auto table = load("tables/item.json");
    // No Init ran in this test, so there is nowhere to save the list; the loaded table is adjusted
    // all the same.
    KQTableBase::AdjustFromServer(ListOf(Record("item", 1, "price", 13)));
    EXPECT_EQ(table->rows()[0]["price"].asInt(), 13);
}

}  // namespace
