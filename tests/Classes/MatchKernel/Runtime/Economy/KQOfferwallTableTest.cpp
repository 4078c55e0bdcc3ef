/*
 * Checks that an offerwall table can be read both by position and by id, and that failed lookups
 * log a line and return null. Each test passes JSON rows to the fixture's load(), which installs
 * them as a package file and reads them into a new table. Server adjustments are then applied to a
 * loaded table, which parses its rows again.
 */
#include "Classes/MatchKernel/Runtime/Economy/KQOfferwallTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/Data/DataPackageFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

constexpr const char* kPath = "tables/offerwall_table.json";

class KQOfferwallTableTest : public testing_support::DataPackageFixture {
protected:
    // Expects the whole array text, brackets included, and installs it under kPath before the
    // table reads that same path.
    std::shared_ptr<KQOfferwallTable> load(const std::string& rows) {
        installPackage({{kPath, R"({"objects": )" + rows + "}"}});
        auto table = std::make_shared<KQOfferwallTable>();
        table->Load(kPath);
        return table;
    }
};

// The ids are 1, 2, 1. Duplicates stay in the list, so the size is 3 and index 0 is still video,
// but id 1 now leads to survey at index 2.
TEST_F(KQOfferwallTableTest, RowsKeepTheirOrderAndALaterRowTakesTheId) {
    const auto table = load(R"([
        {"offerwall_id": 1, "name": "video", "ccb_path": "OfferwallVideo.ccbi"},
        {"offerwall_id": 2, "name": "install", "ccb_path": "OfferwallInstall.ccbi"},
        {"offerwall_id": 1, "name": "survey", "ccb_path": "OfferwallSurvey.ccbi"}])");
    ASSERT_EQ(table->getSize(), 3);
    EXPECT_EQ(table->GetEntry(0)->m_strName, "video");
    EXPECT_EQ(table->GetEntry(2)->m_strCcbPath, "OfferwallSurvey.ccbi");
    EXPECT_EQ(table->GetEntryByID(1)->m_strName, "survey");
    EXPECT_EQ(table->GetEntryByID(2)->m_strCcbPath, "OfferwallInstall.ccbi");
    EXPECT_EQ(table->GetEntry(1)->toJSON()["offerwall_id"], 2);
}

TEST_F(KQOfferwallTableTest, MissesAreLoggedAndAnswerNull) {
    const auto table = load(R"([{"offerwall_id": 4, "name": "video", "ccb_path": "V.ccbi"}])");
    // The single row has index 0 and id 4, so index 1 is the first past the end. Comparing the
    // full list proves one line for each miss, in call order, and nothing else.
    LogCapture log;
    EXPECT_EQ(table->GetEntry(1), nullptr);
    EXPECT_EQ(table->GetEntry(-1), nullptr);
    EXPECT_EQ(table->GetEntryByID(5), nullptr);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Invalid Offerwall entry index: 1",
                                                     "Invalid Offerwall entry index: -1",
                                                     "Invalid Offerwall entry id: 5"}));
}

TEST_F(KQOfferwallTableTest, TheServerAdjustsRowsByOfferwallIdAndAnEmptyTableSaysSo) {
    const auto table = load(R"([{"offerwall_id": 1, "name": "video"}])");
    Json::Value adjustments(Json::arrayValue);
    // append returns a reference to the element stored in the array, so the assignments below fill
    // that element and not a copy.
    Json::Value& adjustment = adjustments.append(Json::Value());
    adjustment["table_name"] = "offerwall_table";
    adjustment["id"] = 1;
    adjustment["column_name"] = "name";
    adjustment["new_val"] = "survey";
    ASSERT_TRUE(table->AdjustAndReload(adjustments));
    EXPECT_EQ(table->GetEntryByID(1)->m_strName, "survey");

    // This load succeeds with zero rows. A lookup by id then logs the initialization line in place
    // of the invalid id line seen above.
    const auto empty = load("[]");
    LogCapture log;
    EXPECT_EQ(empty->getSize(), 0);
    EXPECT_EQ(empty->GetEntryByID(1), nullptr);
    EXPECT_TRUE(log.contains("OfferwallTable is used before initialized"));
}

}  // namespace
