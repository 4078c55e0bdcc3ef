/*
 * Loads merchandise tables from a JSON file in an installed data package and looks rows up by
 * name. Each test hands its rows to the fixture's load, which wraps them in a file, installs it
 * and returns the loaded table. The checks cover repeated names, unknown names and rows of the
 * wrong shape, which must not cost the table its good rows.
 */
#include "Classes/MatchKernel/Runtime/KQMerchandiseTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/DataPackageFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

constexpr const char* kPath = "tables/merchandise.json";

class KQMerchandiseTableTest : public testing_support::DataPackageFixture {
protected:
    // Takes the text of a JSON array and puts it under "objects". The package has to be installed
    // before Load, which finds the file by its path.
    std::shared_ptr<KQMerchandiseTable> load(const std::string& rows) {
        installPackage({{kPath, R"({"objects": )" + rows + "}"}});
        auto table = std::make_shared<KQMerchandiseTable>();
        table->Load(kPath);
        return table;
    }
};

TEST_F(KQMerchandiseTableTest, RowsAreFoundByNameAndTheFirstOfANameWins) {
    const auto table = load(R"([{"id": 1, "name": "five_moves", "price": 9},
                                {"id": 2, "name": "save_balloon", "price": 12},
                                {"id": 3, "name": "five_moves", "price": 1}])");

    ASSERT_NE(table->GetMerchandiseEntryByName("five_moves"), nullptr);
    // Rows 1 and 3 share the name; the price 9 shows that the later row with price 1 did not
    // replace the first.
    EXPECT_EQ(table->GetMerchandiseEntryByName("five_moves")->GetPrice(), 9);
    EXPECT_EQ(table->GetMerchandiseEntryByName("save_balloon")->GetPrice(), 12);
    EXPECT_EQ(table->GetMerchandiseEntryByName("15s"), nullptr);
}

// A row without a text name and an integer price is left out with one line; the others stay.
TEST_F(KQMerchandiseTableTest, ARowOfTheWrongShapeIsLeftOut) {
    // The first two shapes are no objects at all, the third has a number as its name, the fourth a
    // price in text and the last no price.
    for (const char* damaged :
         {R"(7)", R"([1])", R"({"id": 2, "name": 5, "price": 3})",
          R"({"id": 2, "name": "15s", "price": "3"})", R"({"id": 2, "name": "15s"})"}) {
        SCOPED_TRACE(damaged);
        LogCapture log;

        const auto table =
            load(std::string(R"([{"id": 1, "name": "five_moves", "price": 9}, )") + damaged + "]");

        EXPECT_NE(table->GetMerchandiseEntryByName("five_moves"), nullptr);
        // The last two shapes carry the name "15s", so this shows that a price of "3" in text is
        // not converted to a number.
        EXPECT_EQ(table->GetMerchandiseEntryByName("15s"), nullptr);
        EXPECT_TRUE(log.contains("merchandise: a row without a text name and an integer price"));
    }
}

}  // namespace
