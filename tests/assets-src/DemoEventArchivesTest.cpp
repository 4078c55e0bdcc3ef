// The staged demo live-event archives: each opens with the event password of the demo
// deployment settings (and not with the data package's), its table's rows read, and every
// playable row's level file loads with the row's type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "DemoAssetsFixture.h"
#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

class DemoEventArchivesTest : public DemoAssetsFixture {
protected:
    // The archive's table rows, each checked as its loader would, then the table loaded and
    // every playable row's level; the level types in row order.
    template <typename Entry>
    std::vector<int32_t> PlayableLevelTypes(const char* archive, const char* tableName) {
        const std::string password =
            KQDeployConfig::GetInstance().GetString(KQDeployConfig::EVENT_DATA_PASSWORD);
        KQZIPCustomSource source;
        EXPECT_TRUE(source.Init(archive, password.c_str()));
        unsigned long size = 0;
        const auto text = source.getFileData(tableName, "rb", &size);
        Json::Value root;
        EXPECT_TRUE(text &&
                    ParseJsonText(std::string(reinterpret_cast<const char*>(text.get()), size),
                                  root, false));
        for (const Json::Value& row : root["objects"]) {
            EXPECT_FALSE(Entry::CheckRow(row)) << row;
        }
        KQLevelTable<Entry> table;
        EXPECT_TRUE(table.Load(tableName, &source));
        std::vector<int32_t> types;
        for (const Entry& row : table.GetEntries()) {
            if (row.m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
                continue;
            }
            const std::shared_ptr<KQLevelData> level = row.LoadLevelData();
            EXPECT_TRUE(level) << row.m_ID;
            types.push_back(level ? level->GetLevelType() : -1);
        }
        return types;
    }
};

TEST_F(DemoEventArchivesTest, TheTournamentArchiveHoldsANormalLevelUpToItsEndOfMapRow) {
    EXPECT_EQ(PlayableLevelTypes<LEVEL_EVENT_TABLE_ENTRY>("week_event.zip", "week_level.json"),
              std::vector<int32_t>{KQLEVEL_TYPE_NORMAL});
}

TEST_F(DemoEventArchivesTest, TheBalloonArchiveHoldsAClimberLevel) {
    EXPECT_EQ(
        PlayableLevelTypes<LEVEL_BALLOON_TABLE_ENTRY>("balloon_event.zip", "balloon_level.json"),
        std::vector<int32_t>{KQLEVEL_TYPE_CLIMBER});
}

TEST_F(DemoEventArchivesTest, TheDataPackagesPasswordDoesNotOpenTheirEntries) {
    const std::string password =
        KQDeployConfig::GetInstance().GetString(KQDeployConfig::GAME_DATA_PASSWORD);
    ASSERT_NE(password,
              KQDeployConfig::GetInstance().GetString(KQDeployConfig::EVENT_DATA_PASSWORD));
    KQZIPCustomSource source;
    ASSERT_TRUE(source.Init("week_event.zip", password.c_str()));
    unsigned long size = 0;
    EXPECT_FALSE(source.getFileData("week_level.json", "rb", &size));
}

}  // namespace
