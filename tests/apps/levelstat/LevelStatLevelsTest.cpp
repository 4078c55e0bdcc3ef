// The live events' levels of an asset tree as kq_levelstat finds them: real password archives
// in a temporary tree, opened with the event password of the deployment settings.

#include "apps/levelstat/LevelStatLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "libQorSDK/core/file/QorNativeFile.h"
#include "support/Data/DemoAssetTree.h"
#include "support/Data/ZipBuilder.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelRuntimeFixture.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;
using testing_support::ZipBuilder;

// One password for both sides: SetUp writes it into deploy.json and WriteArchives locks the zips
// with it unless a test passes another. The refusal test also searches the log for it.
constexpr const char* kPassword = "evt-test-pw";

// The three rows have different outcomes. 10001 names a file that WriteArchives packs, and 10002
// names one it never packs, so that row comes back as a level with an error. 10003 has an empty
// LevelFile and adds no level, so the table gives two entries in all.
const char* const kWeekTable = R"({"objects": [
    {"ID": 10001, "LevelType": 0, "LevelFile": "levels/w.bin", "AvaiableItems": "1,1,1,1,1"},
    {"ID": 10002, "LevelType": 0, "LevelFile": "levels/gone.bin", "AvaiableItems": "1,1,1,1,1"},
    {"ID": 10003, "LevelType": 4, "LevelFile": "", "AvaiableItems": "0,0,0,0,0"}]})";
const char* const kBalloonTable = R"({"objects": [
    {"ID": 20001, "LevelType": 5, "LevelFile": "levels/b.bin", "AvaiableItems": "1,1,1,1,1"}]})";

class LevelStatLevelsTest : public ::testing::Test {
protected:
    // The settings object is shared by the whole process, so it is reset once this test's tree is
    // open and again in TearDown. Without that, settings read in one test could carry over into
    // the next.
    void SetUp() override {
        m_dir.write("tree/config/deploy.json",
                    std::string("{\"event_data_password\": \"") + kPassword + "\"}");
        std::filesystem::create_directories(m_dir.file("tree/origin"));
        ASSERT_TRUE(m_tree.Open(m_dir.file("tree"), m_dir.file("writable")));
        KQDeployConfig::GetInstance().Reset();
        KQLevelData level = testing_support::PlainLevel(6);
        m_weekLevel = LevelBytes(level);
        // The same level is saved twice with only the game type changed, so the week bytes must be
        // taken before this line. The type is what later tells a level of one archive from a level
        // of the other.
        level.m_iGameType = KQLEVEL_TYPE_CLIMBER;
        m_balloonLevel = LevelBytes(level);
    }
    void TearDown() override { KQDeployConfig::GetInstance().Reset(); }

    // SaveBinary writes to a file object, so the bytes take a detour over level.bin. The file is
    // closed before it is read back, so that buffered data has reached it, and mode "wb" empties
    // it for the second call. The checks are EXPECT because gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    std::string LevelBytes(const KQLevelData& level) const {
        QorNativeFile file;
        EXPECT_TRUE(file.Open(m_dir.file("level.bin").c_str(), "wb"));
        EXPECT_TRUE(level.SaveBinary(&file));
        file.Close();
        return m_dir.read("level.bin");
    }

    // Only the week table and the password vary; the balloon archive's content stays valid. The
    // password goes to both zips, so passing a different one locks both of them.
    void WriteArchives(const std::string& weekTable, const std::string& password = kPassword) {
        ZipBuilder()
            .add("week_level.json", weekTable)
            .add("levels/w.bin", m_weekLevel)
            .password(password)
            .writeTo(m_dir.file("tree/origin/week_event.zip"));
        ZipBuilder()
            .add("balloon_level.json", kBalloonTable)
            .add("levels/b.bin", m_balloonLevel)
            .password(password)
            .writeTo(m_dir.file("tree/origin/balloon_event.zip"));
    }

    // Declared before m_tree and so destroyed after it: the directory outlives the tree that was
    // opened on it.
    testing_support::TempDir m_dir;
    testing_support::DemoAssetTree m_tree;
    std::string m_weekLevel;
    std::string m_balloonLevel;
};

TEST_F(LevelStatLevelsTest, TheTournamentsLevelsThenTheBalloonEventsFollowTheWorldsLevels) {
    WriteArchives(kWeekTable);
    // One entry is already in the list, to show that the loader appends and leaves what is there
    // in place. The expected size is 1 + 2 from the week table + 1 from the balloon table = 4.
    std::vector<LevelStatLevel> levels(1, LevelStatLevel{"levels/level_001.bin", nullptr, ""});
    std::vector<std::string> skipped;
    std::string error;
    ASSERT_TRUE(LoadEventArchiveLevels(levels, skipped, error)) << error;
    EXPECT_TRUE(skipped.empty());
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[1].name, "levels/w.bin");
    ASSERT_TRUE(levels[1].data);
    EXPECT_EQ(levels[1].data->GetLevelType(), KQLEVEL_TYPE_NORMAL);
    EXPECT_EQ(levels[2].name, "levels/gone.bin");
    // A level file that cannot be loaded does not fail the call or count as a skipped archive. Its
    // row keeps its place with null data and a reason, so data must be tested before use.
    EXPECT_FALSE(levels[2].data);
    EXPECT_EQ(levels[2].error,
              "not played: the level file of row 10002 of week_event.zip does not load or "
              "cannot be played");
    EXPECT_EQ(levels[3].name, "levels/b.bin");
    ASSERT_TRUE(levels[3].data);
    EXPECT_EQ(levels[3].data->GetLevelType(), KQLEVEL_TYPE_CLIMBER);
}

TEST_F(LevelStatLevelsTest, AnArchiveThatDoesNotReadIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::string weekTable;
        std::string password;
        std::string error;
    };
    // A wrong password is reported like an absent table, while an empty table is found and then
    // refused for its content. In the last two cases "row 1" is the position in the table counted
    // from 1, unlike the "row 10002" of an unplayable level, which is its ID. The four-number row
    // has no level file, yet its item list is still checked.
    for (const Case& c : {
             Case{"another password", kWeekTable, "not-the-one",
                  "no table week_level.json in the event archive week_event.zip"},
             Case{"no table", "", kPassword,
                  "the event table week_level.json of week_event.zip is not a level table"},
             Case{"a world id",
                  R"({"objects": [{"ID": 12, "LevelType": 0, "LevelFile": "levels/w.bin",
                                   "AvaiableItems": "1,1,1,1,1"}]})",
                  kPassword,
                  "the event table week_level.json of week_event.zip row 1: ID 12 is not above "
                  "10000"},
             Case{"four item numbers",
                  R"({"objects": [{"ID": 10001, "LevelType": 4, "LevelFile": "",
                                   "AvaiableItems": "1,1,1,1"}]})",
                  kPassword,
                  "the event table week_level.json of week_event.zip row 1: AvaiableItems gives 4 "
                  "numbers, not 5"},
         }) {
        SCOPED_TRACE(c.name);
        WriteArchives(c.weekTable, c.password);
        std::vector<LevelStatLevel> levels;
        std::vector<std::string> skipped;
        std::string error;
        // Set up before the call so that it catches whatever the loader logs while it fails.
        LogCapture log;
        EXPECT_FALSE(LoadEventArchiveLevels(levels, skipped, error));
        EXPECT_EQ(error, c.error);
        // In three of the cases the balloon archive is good, yet nothing from it is added once the
        // week archive is refused.
        EXPECT_TRUE(levels.empty());
        EXPECT_FALSE(log.contains(kPassword));
    }
}

TEST_F(LevelStatLevelsTest, AnArchiveTheTreeDoesNotHaveIsSkippedAndNamed) {
    WriteArchives(kWeekTable);
    // An absent archive is no error, unlike one that is present but unreadable: the call succeeds,
    // names it in skipped and still loads the other archive.
    std::filesystem::remove(m_dir.file("tree/origin/week_event.zip"));
    std::vector<LevelStatLevel> levels;
    std::vector<std::string> skipped;
    std::string error;
    ASSERT_TRUE(LoadEventArchiveLevels(levels, skipped, error)) << error;
    EXPECT_EQ(skipped, std::vector<std::string>{"week_event.zip"});
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].name, "levels/b.bin");

    std::filesystem::remove(m_dir.file("tree/origin/balloon_event.zip"));
    // The loader appends to levels, so the first call's balloon level has to go before the second
    // result is checked. With both archives gone the call still succeeds, with no levels and both
    // names in week, balloon order.
    levels.clear();
    skipped.clear();
    ASSERT_TRUE(LoadEventArchiveLevels(levels, skipped, error)) << error;
    EXPECT_EQ(skipped, (std::vector<std::string>{"week_event.zip", "balloon_event.zip"}));
    EXPECT_TRUE(levels.empty());
}

}  // namespace
