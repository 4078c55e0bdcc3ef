// kq_pack (KQ_PACK_BINARY) run on small source trees: what it writes, and that a defect of its
// input leaves no package.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ZipArchive.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kPassword = "pack-test-pw";

class KQPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir.write("deploy.json", std::string("{\"game_data_password\": \"") + kPassword + "\"}");
        m_dir.write("src/tables/b.json", "{\"objects\": [1]}");
        m_dir.write("src/tables/a.json", "{\"objects\": []}");
        m_dir.write("src/notes.txt", "not json");
    }

    int Pack(const std::string& settings, const std::vector<std::string>& entries) const {
        std::string command = std::string(KQ_PACK_BINARY) + " '" + m_dir.file(settings) + "' '" +
                              m_dir.file("src") + "' '" + m_dir.file("out") + "'";
        for (const std::string& entry : entries) {
            command += " '" + entry + "'";
        }
        command += " >/dev/null 2>'" + m_dir.file("errors.txt") + "'";
        return std::system(command.c_str());
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(m_dir.file(name)); }
    std::string Errors() const { return m_dir.read("errors.txt"); }

    testing_support::TempDir m_dir;
};

TEST_F(KQPackTest, PacksTheEntriesEncipheredAndDescribesThem) {
    ASSERT_EQ(Pack("deploy.json", {"tables/b.json", "tables/a.json", "notes.txt"}), 0);
    engine::ZipArchive archive;
    ASSERT_TRUE(archive.open(m_dir.file("out/game_data.zip")));
    EXPECT_EQ(archive.entries(),
              (std::vector<std::string>{"notes.txt", "tables/a.json", "tables/b.json"}));
    EXPECT_EQ(archive.read("tables/b.json", kPassword), "{\"objects\": [1]}");
    EXPECT_FALSE(archive.read("tables/b.json", ""));
    EXPECT_FALSE(archive.read("tables/b.json", "wrong-passwd"));

    Json::Value description;
    ASSERT_TRUE(ParseJsonText(m_dir.read("out/game_data.json"), description, false));
    const std::string hash = QorCrypto::CalcMD5(m_dir.read("out/game_data.zip"));
    for (const char* group : {"0", "1", "2", "3", "4", "5"}) {
        EXPECT_EQ(description[group]["hash"], hash) << group;
    }
    EXPECT_EQ(m_dir.read("out/game_data.json").find(kPassword), std::string::npos);
    EXPECT_FALSE(Exists("out/game_data.zip.tmp"));
    EXPECT_FALSE(Exists("out/game_data.json.tmp"));
}

TEST_F(KQPackTest, ADefectiveInputLeavesNoPackage) {
    m_dir.write("src/broken.json", "{\"objects\": [");
    m_dir.write("no_password.json", "{\"other\": \"x\"}");
    const struct {
        const char* name;
        const char* settings;
        std::vector<std::string> entries;
    } cases[] = {
        {"broken JSON entry", "deploy.json", {"tables/a.json", "broken.json"}},
        {"missing entry", "deploy.json", {"tables/none.json"}},
        {"entry outside the source folder", "deploy.json", {"../deploy.json"}},
        {"absolute entry", "deploy.json", {"/etc/hostname"}},
        {"no password", "no_password.json", {"tables/a.json"}},
        {"no settings file", "none.json", {"tables/a.json"}},
        {"no entries", "deploy.json", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Pack(c.settings, c.entries), 0);
        EXPECT_FALSE(Exists("out/game_data.zip"));
        EXPECT_FALSE(Exists("out/game_data.json"));
    }
}

// The game stops on these rows, so the packer must refuse them: named by table, row and reason.
TEST_F(KQPackTest, ATableRowTheGameStopsOnLeavesNoPackage) {
    const std::string level = R"({"ID": 1, "LevelType": 0, "LevelFile": "levels/a.bin",
                                  "AvaiableItems": "1,1,1,1,1", "LevelBoostItems": "0,1"})";
    const std::string intro = R"({"name": "a", "operation": "switch", "parameter": "3,4,3,5"})";
    m_dir.write("src/tables/level_table.json", "{\"objects\": [" + level + "]}");
    m_dir.write("src/tables/introduction.json", "{\"objects\": [" + intro + "]}");
    m_dir.write("src/tables/string.json", R"({"objects": [{"key": "a", "value": "b"}]})");
    ASSERT_EQ(Pack("deploy.json",
                   {"tables/level_table.json", "tables/introduction.json", "tables/string.json"}),
              0)
        << Errors();
    std::filesystem::remove_all(m_dir.file("out"));

    const struct {
        const char* entry;
        std::string table;
        const char* reason;
    } cases[] = {
        {"tables/level_table.json",
         "{\"objects\": [" + level + R"(, {"ID": 2, "LevelType": 3, "LevelFile": "a,b"}]})",
         "row 2: LevelFile names 2 files; level type 3 takes 3"},
        {"tables/level_table.json", R"({"objects": [{"ID": 2, "LevelType": "0"}]})",
         "row 1: LevelType is not an integer"},
        {"tables/level_table.json",
         R"({"objects": [{"ID": 3, "LevelType": 0, "LevelFile": "a", "AvaiableItems": "1,2"}]})",
         "row 1: AvaiableItems gives 2 numbers, not 5"},
        {"tables/level_table.json",
         R"({"objects": [{"ID": 10000, "LevelType": 4, "LevelFile": ""}]})",
         "row 1: ID 10000 is above 9999"},
        {"tables/level_table.json",
         R"({"objects": [{"ID": 5, "LevelType": 4, "LevelBoostItems": "1,1,1,1,1"}]})",
         "row 1: LevelBoostItems gives 5 flags, at most 4"},
        {"tables/level_table.json", R"({"rows": []})", "has no \"objects\" array"},
        {"tables/introduction.json", "{\"objects\": [" + intro + ", 7]}",
         "row 2: the row is not an object"},
        {"tables/introduction.json",
         R"({"objects": [{"name": "b", "operation": "tap_item", "parameter": "2"}]})",
         "row 1: parameter \"2\" of operation tap_item gives 1 numbers"},
        {"tables/string.json", R"({"objects": [{"key": "a", "value": "b"}, []]})",
         "rewards object is not correct: 2/2"},
        {"tables/locale/english.json", R"({"words": []})", "No reward object found in file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        m_dir.write(std::string("src/") + c.entry, c.table);
        EXPECT_EQ(WEXITSTATUS(Pack("deploy.json", {"tables/a.json", c.entry})), 1);
        EXPECT_FALSE(Exists("out/game_data.zip"));
        EXPECT_FALSE(Exists("out/game_data.json"));
        const std::string errors = Errors();
        EXPECT_NE(errors.find(std::string(c.entry) + " is refused: " + c.reason), std::string::npos)
            << errors;
        std::filesystem::remove(m_dir.file(std::string("src/") + c.entry));
    }
}

}  // namespace
