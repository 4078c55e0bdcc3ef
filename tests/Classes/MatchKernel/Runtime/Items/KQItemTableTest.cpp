/*
 * Checks how item rows are stored, looked up, localized, written as JSON and changed by server
 * adjustments. The fixture installs the item table and an English text file in one package, then
 * loads a table from it. A row keeps its raw text keys, and the translation happens when its name
 * or description is asked for. Rows are handed out as shared pointers, so one that a caller holds
 * stays valid and unchanged after the table parses its rows again.
 */
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "support/Data/JsonOf.h"
#include "support/Data/LocalizationFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JsonOf;
using testing_support::KeyValueText;
using testing_support::LogCapture;

constexpr const char* kPath = "tables/item.json";

// The first and third rows share type 0 to show which one answers for the type. In this raw
// string, \\n is the JSON escape for a backslash followed by n, so the loaded description holds
// those two characters and not a line break.
constexpr const char* kRows = R"([
    {"item_type": 0, "name": "item_cell", "seconds_to_recover": 600,
     "description": "item_cell_desc", "image": "cell.png"},
    {"item_type": 1, "name": "item_row", "seconds_to_recover": 900,
     "description": "Tap a row\\nto clear it", "image": "row.png"},
    {"item_type": 0, "name": "item_cell_again", "seconds_to_recover": 60}
])";

// Localized texts come from the package's english file.
class KQItemTableTest : public testing_support::LocalizationFixture {
protected:
    // Both files go into the same package. item_row has no entry among the texts, which gives the
    // tests a key without a translation.
    std::shared_ptr<KQItemTable> load(const std::string& rows) {
        installPackage(
            {{kPath, R"({"objects": )" + rows + "}"},
             {"tables/locale/english.json",
              KeyValueText({{"item_cell", "Hammer"}, {"item_cell_desc", "Breaks one\\nsquare"}})}});
        auto table = std::make_shared<KQItemTable>();
        table->Load(kPath);
        return table;
    }
};

}  // namespace

TEST_F(KQItemTableTest, RowsKeepFileOrderAndALaterRowTakesTheType) {
    const auto table = load(kRows);
    ASSERT_EQ(table->GetSize(), 3);
    EXPECT_EQ(table->GetEntryByIndex(0)->m_strName, "item_cell");
    EXPECT_EQ(table->GetEntryByIndex(1)->m_iSecondsToRecover, 900);
    EXPECT_EQ(table->GetEntryByIndex(1)->m_strImage, "row.png");
    // Compares pointers: type 0 leads to the very row object at index 2, not to a copy of it. The
    // type of a row serves as its id.
    EXPECT_EQ(table->GetEntryByID(0), table->GetEntryByIndex(2));
    EXPECT_EQ(table->GetEntryByID(1)->GetType(), 1);
}

TEST_F(KQItemTableTest, RowJsonHasTheFiveKeys) {
    const auto table = load(kRows);
    // The name comes out as item_cell, not as Hammer: the JSON carries the keys and not the
    // localized texts.
    EXPECT_EQ(table->GetEntryByIndex(0)->toJSON(),
              JsonOf(R"({"item_type": 0, "name": "item_cell", "seconds_to_recover": 600,
                         "description": "item_cell_desc", "image": "cell.png"})"));
    // Parsing what toJSON wrote must give an equal row, so the two have to agree on their keys.
    // Row 1 is used because it fills all five.
    KQITEM_ENTRY copy;
    copy.Parse(table->GetEntryByIndex(1)->toJSON());
    EXPECT_EQ(copy.toJSON(), table->GetEntryByIndex(1)->toJSON());
}

TEST_F(KQItemTableTest, NameAndDescriptionAreLocalizedWithLineBreaks) {
    const auto table = load(kRows);
    EXPECT_EQ(table->GetEntryByIndex(0)->getName(), "Hammer");
    EXPECT_EQ(table->GetEntryByIndex(0)->GetDesc(), "Breaks one\nsquare");
    // A text without a translation is its key, still with its line breaks.
    EXPECT_EQ(table->GetEntryByIndex(1)->getName(), "item_row");
    // The two characters, backslash and n, have become a real line break here.
    EXPECT_EQ(table->GetEntryByIndex(1)->GetDesc(), "Tap a row\nto clear it");
}

TEST_F(KQItemTableTest, BadLookupsLogAndAnswerNull) {
    const auto table = load(kRows);
    // Three rows give the indexes 0 to 2, so 3 is the first past the end, and no row has type 4.
    // The full list is compared, so each miss must log one line and no more.
    LogCapture capture;
    EXPECT_EQ(table->GetEntryByIndex(3), nullptr);
    EXPECT_EQ(table->GetEntryByIndex(-1), nullptr);
    EXPECT_EQ(table->GetEntryByID(4), nullptr);
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"GetEntryByIndex index out of range: 3",
                                        "GetEntryByIndex index out of range: -1",
                                        "Invalid item entry name: 4 in item table"}));

    const auto empty = load("[]");
    // Drops the three lines above and whatever the second load may have logged, leaving just the
    // lookup on the empty table.
    capture.clear();
    EXPECT_EQ(empty->GetEntryByID(0), nullptr);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"ItemTable is used before initialized"});
}

TEST_F(KQItemTableTest, AHeldRowOutlivesTheReparseOfAnAdjustment) {
    const auto table = load(kRows);
    // Taken before the adjustment, and kept to compare with the row the table gives afterwards.
    const std::shared_ptr<const KQITEM_ENTRY> held = table->GetEntryByID(1);

    // A static call that is not given the table: it finds the loaded one by the name item, and the
    // row by its type as id.
    KQTableBase::AdjustAllTables(JsonOf(
        R"([{"table_name": "item", "id": 1, "column_name": "seconds_to_recover", "new_val": 30}])"));

    // The reparse makes a new row with 30 and leaves the held one at 900. Code that keeps a row
    // must fetch it again to see adjusted values.
    EXPECT_EQ(table->GetEntryByID(1)->m_iSecondsToRecover, 30);
    EXPECT_EQ(held->m_iSecondsToRecover, 900);
    EXPECT_EQ(held->m_strName, "item_row");
}
