// kq_pack (KQ_PACK_BINARY) run on small source trees: what it writes, and that a defect of its
// input leaves no package.

#include <gtest/gtest.h>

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
        command += " >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(m_dir.file(name)); }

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

}  // namespace
