// The reward table and its rows.
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/Data/DataPackageFixture.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;

constexpr const char* kPath = "tables/reward.json";

class KQRewardTableTest : public testing_support::DataPackageFixture {
protected:
    // The argument is the complete JSON array of rows; the "objects" member around it is added
    // here.
    std::shared_ptr<KQRewardTable> load(const std::string& rows) {
        installPackage({{kPath, R"({"objects": )" + rows + "}"}});
        auto table = std::make_shared<KQRewardTable>();
        table->Load(kPath);
        return table;
    }
};

// Uses no fixture, because a row can be parsed straight from JSON without a package or a table.
TEST(KQRewardTableEntryTest, TheDerivedLimitsComeFromTheirTexts) {
    REWARD_TABLE_ENTRY row;
    // Two fields are worked out from text: refresh_type "day" becomes kind 1, and extra_limit
    // "campaign,4" is split at the comma into flag 1 and limit 4.
    row.Parse(JsonOf(R"({"reward_id": 8, "target": "user_item", "target_name": "line_eliminate",
        "refresh_type": "day", "reason": "daily", "target_count": 2, "count_limit": 3,
        "extra_limit": "campaign,4"})"));
    EXPECT_EQ(row.m_iRefreshKind, 1);
    EXPECT_EQ(row.m_iCampaignFlag, 1);
    EXPECT_EQ(row.m_iCampaignLimit, 4);
    EXPECT_EQ(row.GetAsItemType(), KQITEM_ERASE_ROW);
    // Rows are only read: asking one for its JSON throws, unlike the rows of the merchandise
    // table.
    EXPECT_THROW(row.toJSON(), std::runtime_error);

    // Parsed into the same object on purpose. The earlier 1, 1 and 4 must all fall back to 0, so a
    // second parse leaves nothing behind from the first.
    row.Parse(JsonOf(R"({"refresh_type": "week", "extra_limit": "none"})"));
    EXPECT_EQ(row.m_iRefreshKind, 0);
    EXPECT_EQ(row.m_iCampaignFlag, 0);
    EXPECT_EQ(row.m_iCampaignLimit, 0);
}

TEST(KQRewardTableEntryTest, TargetNamesGiveTheirItemAndBoosterTypes) {
    struct Case {
        const char* name;
        int type;
    };
    // Items and boosters use the same numbers: 2 is both type_eliminate and bomb_preparing, so the
    // number alone does not tell which is meant. An unknown or empty name gives 0, the same as
    // one_eliminate, so 0 cannot be used to detect a bad name.
    for (const Case& c :
         {Case{"one_eliminate", 0}, Case{"type_eliminate", 2}, Case{"herbal_medicine", 4},
          Case{"all_add_one_in_balloon", 3}, Case{"five_moves_preparing", 0},
          Case{"bomb_preparing", 2}, Case{"15s_preparing", 3}, Case{"two_moves_preparing", 4},
          Case{"golden_hammer", 0}, Case{"", 0}}) {
        EXPECT_EQ(REWARD_TABLE_ENTRY::GetTargetTypeByTargetName(c.name), c.type) << c.name;
    }
}

// Id 1 comes twice, with counts 5 and 9; the 9 shows that the later row answers for the id.
TEST_F(KQRewardTableTest, RowsAreFoundByIdAndALaterDuplicateTakesTheId) {
    const auto table = load(R"([{"reward_id": 1, "target": "user_fruit", "target_count": 5},
                                {"reward_id": 2, "target": "user_life", "target_count": 1},
                                {"reward_id": 1, "target": "user_fruit", "target_count": 9}])");

    ASSERT_NE(table->GetRewardById(1), nullptr);
    EXPECT_EQ(table->GetRewardById(1)->m_iTargetCount, 9);
    EXPECT_EQ(table->GetRewardById(2)->m_strTarget, "user_life");

    LogCapture log;
    EXPECT_EQ(table->GetRewardById(3), nullptr);
    EXPECT_TRUE(log.contains("Invalid reward id: 3", 2));
}

TEST_F(KQRewardTableTest, AnUnloadedTableAnswersNothing) {
    LogCapture log;
    // This table never had Load called, and the lookup still answers null with a line instead of
    // failing.
    EXPECT_EQ(KQRewardTable().GetRewardById(1), nullptr);
    EXPECT_TRUE(log.contains("KQRewardTable is used before initialized", 2));
}

TEST_F(KQRewardTableTest, AnElementThatIsNotAnObjectStopsTheLoad) {
    // Installed without load() so that the call to Load can sit inside the try block.
    installPackage({{kPath, R"({"objects": [{"reward_id": 1}, 7, {"reward_id": 3}]})"}});
    auto table = std::make_shared<KQRewardTable>();
    try {
        table->Load(kPath);
        // Reached only when Load returns normally; FAIL then ends the test.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // Positions count from one, so the 7 is element 2 of 3. One bad element stops the whole
        // load, even with good rows around it.
        EXPECT_STREQ(error.what(), "rewards object is not correct: 2/3");
    }
}

}  // namespace
