/*
 * Builds small merchandise tables from JSON text and checks which rows they keep, which row
 * answers a name, what price it gives and what gets logged. Most tests go through the fixture's
 * load(), which installs a package holding one table file and then has a new table read it.
 * Lookups by name then return a row pointer or null, and a log capture shows why a row is missing.
 * Where the capture is created decides whether it sees the lines of the load or only those of the
 * later calls.
 */
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/DataPackageFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// The file name without its extension, merchandise, is also the table_name that the server
// adjustments below use.
constexpr const char* kPath = "tables/merchandise.json";
// The good row that the bad rows are set beside. It has no group_id, so it also stands for rows
// that leave the group out.
constexpr const char* kFiveMoves =
    R"({"merchandise_id": 1, "name": "five_moves", "price_type": "crystal", "price_number": 9,
        "effect": "effect_five_moves", "title": "t", "reward_id": 31})";

// The captured lines holding the fragment.
long LinesWith(const LogCapture& log, const std::string& fragment) {
    // Held in one local so that begin and end belong to the same vector.
    const std::vector<std::string> texts = log.texts();
    // Counts lines, not occurrences: a line with the fragment twice counts once.
    return std::count_if(texts.begin(), texts.end(), [&fragment](const std::string& text) {
        return text.find(fragment) != std::string::npos;
    });
}

class KQMerchandiseTableTest : public testing_support::DataPackageFixture {
protected:
    // Takes the text of the whole JSON array, brackets included, and wraps it in the "objects"
    // member. An error from Load passes straight to the caller.
    std::shared_ptr<KQMerchandiseTable> load(const std::string& rows) {
        installPackage({{kPath, R"({"objects": )" + rows + "}"}});
        auto table = std::make_shared<KQMerchandiseTable>();
        table->Load(kPath);
        return table;
    }
};

TEST_F(KQMerchandiseTableTest, RowsAreReadWithEveryMemberAndALaterRowOfANameWins) {
    // Rows 1 and 3 share the name five_moves with prices 9 and 12, so id 3, price 12 and reward 32
    // together show that the later row replaced the earlier one whole.
    const auto table = load(std::string("[") + kFiveMoves + R"(,
        {"merchandise_id": 2, "name": "life", "price_type": "fruit", "price_number": 300,
         "reward_id": 40, "group_id": 0},
        {"merchandise_id": 3, "name": "five_moves", "price_type": "crystal", "price_number": 12,
         "reward_id": 32}])");

    const MERCHANDISE_TABLE_ENTRY* moves = table->GetMerchandiseEntryByName("five_moves");
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->m_iMerchandiseId, 3);
    EXPECT_EQ(moves->GetPrice(), 12);
    EXPECT_EQ(moves->m_iRewardId, 32);
    // Neither five_moves row has a group_id, so -1 is what a missing group reads as. Such a row is
    // kept, and so is life with its explicit group 0.
    EXPECT_EQ(moves->m_iGroupId, -1);
    const MERCHANDISE_TABLE_ENTRY* life = table->GetMerchandiseEntryByName("life");
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->m_strPriceType, "fruit");
    EXPECT_EQ(life->GetPrice(), 300);
    // A row priced in fruit has no cash price, although GetPrice gives its 300.
    EXPECT_EQ(life->GetCashPrice(), 0);
    // Everything but the reward id goes back out.
    EXPECT_EQ(life->toJSON().getMemberNames(),
              (std::vector<std::string>{"effect", "group_id", "merchandise_id", "name",
                                        "price_number", "price_type", "title"}));
}

// Rows of group 1 or higher belong to another build: they are not in the table.
TEST_F(KQMerchandiseTableTest, RowsOfAHigherGroupAreLeftOut) {
    const auto table = load(std::string("[") + kFiveMoves + R"(,
        {"merchandise_id": 4, "name": "life_limit", "price_type": "crystal", "price_number": 20,
         "group_id": 2}])");
    // Created after the load, so only the lookup below can supply the lines checked.
    LogCapture log;

    // The row was dropped at load, so its name is simply unknown. five_moves keeps the table
    // non-empty; with no rows at all the lookup logs the "used before initialized" line instead.
    EXPECT_EQ(table->GetMerchandiseEntryByName("life_limit"), nullptr);
    EXPECT_TRUE(log.contains("GetMerchandiseEntryByName", 2));
    EXPECT_TRUE(log.contains("Invalid item entry name", 2));
}

// A row that cannot be sold is left out with one line naming why; the others stay.
TEST_F(KQMerchandiseTableTest, ARowThatCannotBeSoldIsLeftOut) {
    // One raw JSON row with a single fault, and the fragment its line must hold.
    struct Case {
        const char* row;
        const char* logged;
    };
    // A price given as the string "3", as 2.5 or not at all fails the same integer check. A price
    // type of cash, or none, fails the type check. That message speaks of fruit only, but crystal
    // passes too, as five_moves shows.
    for (const Case& c : {
             Case{R"({"name": "15s", "price_type": "crystal", "price_number": "3"})",
                  "Price number must be int!"},
             Case{R"({"name": "15s", "price_type": "crystal", "price_number": 2.5})",
                  "Price number must be int!"},
             Case{R"({"name": "15s", "price_type": "crystal"})", "Price number must be int!"},
             Case{R"({"name": "15s", "price_type": "cash", "price_number": 3})",
                  "Price should be fruit!"},
             Case{R"({"name": "15s", "price_number": 3})", "Price should be fruit!"},
         }) {
        SCOPED_TRACE(c.row);
        // Must exist before the load, since the line about a dropped row is written while the
        // table is being read.
        LogCapture log;

        const auto table = load(std::string("[") + kFiveMoves + ", " + c.row + "]");

        EXPECT_NE(table->GetMerchandiseEntryByName("five_moves"), nullptr);
        EXPECT_EQ(table->GetMerchandiseEntryByName("15s"), nullptr);
        // Exactly one: the good row adds no such line, and neither does the failed lookup just
        // above.
        EXPECT_EQ(LinesWith(log, c.logged), 1);
    }
}

// The table is the game's own data: a row that is not an object stops the load, naming its
// position among the rows.
TEST_F(KQMerchandiseTableTest, ARowThatIsNotAnObjectStopsTheLoad) {
    for (const char* row : {"7", "[1]", "null", "\"life\""}) {
        SCOPED_TRACE(row);
        // The package is installed by hand because load() would call Load outside the macro that
        // expects the error. The bad row stands between two good ones, and positions count from
        // one, so it is reported as 2/3.
        installPackage({{kPath, std::string(R"({"objects": [)") + kFiveMoves + ", " + row + ", " +
                                    kFiveMoves + "]}"}});
        auto table = std::make_shared<KQMerchandiseTable>();
        EXPECT_RUNTIME_ERROR(table->Load(kPath), "Merchandise object is not correct: 2/3");
    }
    // CheckRow looks at the shape of the row alone: the number 7 gets a reason, while an empty
    // object passes although it has no price. Prices and price types are judged elsewhere, with a
    // logged line and not an error.
    EXPECT_EQ(MERCHANDISE_TABLE_ENTRY::CheckRow(Json::Value(7))->reason,
              "the row is not an object");
    EXPECT_FALSE(MERCHANDISE_TABLE_ENTRY::CheckRow(Json::Value(Json::objectValue)));
}

// A server adjustment reaches rows one by one: a row it makes unsellable is left out with its
// line, and the rest of the table stays.
TEST_F(KQMerchandiseTableTest, AnAdjustmentThatSpoilsARowLeavesOnlyThatRowOut) {
    // Run before the table is loaded and again after the last check, so that state kept by the
    // KQTableBase class does not pass from one test to another.
    KQTableBase::ResetForTests();
    const auto table = load(std::string("[") + kFiveMoves + R"(,
        {"merchandise_id": 2, "name": "life", "price_type": "fruit", "price_number": 300}])");
    LogCapture log;
    Json::Value adjustments;
    // Each adjustment picks a table by name, a row by its merchandise_id and a column to
    // overwrite. The first spoils row 2, as gold is not an accepted price type; the second changes
    // the price of row 1 from 9 to 11.
    ASSERT_TRUE(ParseJsonText(R"([
        {"table_name": "merchandise", "id": 2, "column_name": "price_type", "new_val": "gold"},
        {"table_name": "merchandise", "id": 1, "column_name": "price_number", "new_val": 11}])",
                              adjustments, false));

    // The answer is true even though one of the adjusted rows is dropped on the way.
    EXPECT_TRUE(table->AdjustAndReload(adjustments));

    EXPECT_EQ(table->GetMerchandiseEntryByName("life"), nullptr);
    EXPECT_EQ(LinesWith(log, "merchandise life: Price should be fruit!"), 1);
    // Looked up after the reload, so this is the row as it was parsed with the adjustment in
    // place.
    const MERCHANDISE_TABLE_ENTRY* moves = table->GetMerchandiseEntryByName("five_moves");
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->m_iPriceNumber, 11);
    KQTableBase::ResetForTests();
}

// The price goes through the pricing script of the row's kind; without scripts it stays the
// base price.
TEST_F(KQMerchandiseTableTest, ThePriceNamesThePricingSlotOfTheRowsKind) {
    // A row name, and the word expected in brackets at the end of the pricing line.
    struct Case {
        const char* name;
        const char* kind;
    };
    // Two names for each kind: both life rows are priced as heart, the board helpers as item, and
    // extra moves and save_balloon as move.
    for (const Case& c : {Case{"life", "heart"}, Case{"life_limit", "heart"},
                          Case{"one_eliminate", "item"}, Case{"herbal_medicine", "item"},
                          Case{"five_moves", "move"}, Case{"save_balloon", "move"}}) {
        SCOPED_TRACE(c.name);
        // Built by hand with no table behind it, as GetPrice here needs just the name and the base
        // price. The line is logged even when the price does not change: for life it ends in "from
        // 9 to 9 (heart)".
        MERCHANDISE_TABLE_ENTRY row;
        row.m_strName = c.name;
        row.m_iPriceNumber = 9;
        LogCapture log;

        EXPECT_EQ(row.GetPrice(), 9);
        EXPECT_TRUE(
            log.contains(std::string("price adapter change price from 9 to 9 (") + c.kind + ")"));
    }
}

TEST_F(KQMerchandiseTableTest, AnEmptyTableAnswersNullWithALine) {
    // An empty array loads without an error, yet the lookup reports it in the words used for a
    // table that was not initialized, not as an unknown name.
    const auto table = load("[]");
    LogCapture log;

    EXPECT_EQ(table->GetMerchandiseEntryByName("five_moves"), nullptr);
    EXPECT_TRUE(log.contains("KQMerchandiseTable is used before initialized", 2));
}

}  // namespace
