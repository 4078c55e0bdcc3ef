// The staged demo asset tree (KQ_DEMO_ASSET_ROOT): its data package opens with the password of
// its own deployment settings, every table in it has rows, and the readers of this layer take
// the demo tables and the view configuration.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQNumberFormat.h"
#include "Classes/Base/KQTimeFormat.h"
#include "Classes/Base/QorLocalization.h"
#include "Classes/MatchKernel/KQFileConfig.h"
#include "Classes/MatchKernel/KQGameCfgTable.h"
#include "Classes/MatchKernel/KQGameConfig.h"
#include "Classes/MatchKernel/KQZipFileMan.h"
#include "engine/Device.h"
#include "engine/EngineReset.h"
#include "engine/FileUtils.h"
#include "engine/ZipArchive.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kRoot = KQ_DEMO_ASSET_ROOT;

class DemoAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree's own config/deploy.json must be the one read.
        if (const char* path = std::getenv("KQ_DEPLOY_CONFIG")) {
            m_savedDeployConfig = path;
            unsetenv("KQ_DEPLOY_CONFIG");
        }
        engine::resetForTests();
        engine::FileUtils& files = engine::FileUtils::shared();
        ASSERT_TRUE(files.setAssetRoot(kRoot));
        files.setSearchPaths({"respub", "data-origin", "origin"});
        ASSERT_TRUE(files.setWritablePath(m_dir.file("writable")));
        KQDeployConfig::GetInstance().Reset();
        KQZIPFileMgr::Purge();
        QorLocalization::Purge();
        engine::Device::setLanguage(0);
    }

    void TearDown() override {
        QorLocalization::Purge();
        KQZIPFileMgr::Purge();
        KQDeployConfig::GetInstance().Reset();
        engine::Device::clearLanguage();
        engine::resetForTests();
        if (m_savedDeployConfig) {
            setenv("KQ_DEPLOY_CONFIG", m_savedDeployConfig->c_str(), 1);
        }
    }

    static std::set<std::string> PackageEntries() {
        engine::ZipArchive archive;
        EXPECT_TRUE(archive.open(std::string(kRoot) + "/origin/game_data.zip"));
        const std::vector<std::string> names = archive.entries();
        return {names.begin(), names.end()};
    }

    static Json::Value Table(const std::string& name) {
        unsigned long size = 0;
        const auto data = KQZIPFileMgr::GetInstance()->getFileData(name.c_str(), &size);
        Json::Value root;
        const auto* text = reinterpret_cast<const char*>(data.get());
        EXPECT_TRUE(data && ParseJsonText(text, text + size, root, false)) << name;
        return root;
    }

    testing_support::TempDir m_dir;
    std::optional<std::string> m_savedDeployConfig;
};

TEST_F(DemoAssetsTest, EveryTableOfThePackageOpensWithTheDemoPasswordAndHasRows) {
    const std::set<std::string> entries = PackageEntries();
    for (const char* table :
         {"tables/game_cfg.json", "tables/string.json", "tables/locale/english.json",
          "tables/sound.json", "tables/introduction.json", "tables/script.json",
          "tables/sceneid_to_pictures.json", "tables/sceneid_to_worldmap.json", "tables/item.json",
          "tables/balloon_item.json"}) {
        EXPECT_TRUE(entries.contains(table)) << table;
    }
    for (const std::string& name : entries) {
        SCOPED_TRACE(name);
        const Json::Value root = Table(name);
        ASSERT_TRUE(root.isObject());
        ASSERT_TRUE(root["objects"].isArray());
        EXPECT_FALSE(root["objects"].empty());
    }
}

TEST_F(DemoAssetsTest, DescriptionOffersThePackageToEveryGroup) {
    const std::optional<std::string> zip =
        engine::FileUtils::shared().readAll("origin/game_data.zip");
    const std::optional<std::string> text =
        engine::FileUtils::shared().readAll("origin/game_data.json");
    ASSERT_TRUE(zip && text);
    Json::Value root;
    ASSERT_TRUE(ParseJsonText(*text, root, false));
    EXPECT_EQ(root["version"], 1);
    EXPECT_EQ(root["minSourceVersion"], 0);
    EXPECT_EQ(root["packagename"], "com.tarnik.pebbleon");
    for (int group = 0; group < 6; ++group) {
        SCOPED_TRACE(group);
        const Json::Value& offer = root[std::to_string(group)];
        EXPECT_EQ(offer["hash"], QorCrypto::CalcMD5(*zip));
        EXPECT_TRUE(offer["url"].isString() && !offer["url"].asString().empty());
    }
    KQFileConfig config;
    EXPECT_TRUE(config.LoadFile("game_data.json"));
}

TEST_F(DemoAssetsTest, EveryLanguageFileHasTheEnglishKeys) {
    const auto keysOf = [&](const std::string& name) {
        std::set<std::string> keys;
        for (const Json::Value& row : Table(name)["objects"]) {
            keys.insert(row["key"].asString());
        }
        return keys;
    };
    const std::set<std::string> english = keysOf("tables/locale/english.json");
    for (const std::string& name : PackageEntries()) {
        if (name.starts_with("tables/locale/")) {
            EXPECT_EQ(keysOf(name), english) << name;
        }
    }
}

TEST_F(DemoAssetsTest, ReadersTakeTheDemoTables) {
    KQGameCfgTable table;
    ASSERT_TRUE(table.Load("tables/game_cfg.json"));
    EXPECT_TRUE(std::string(table.GetServerURL()).starts_with("http://127.0.0.1:"));
    EXPECT_TRUE(std::string(table.GetBIServerURL()).starts_with("http://127.0.0.1:"));
    EXPECT_GT(table.GetValueAsInt("AD_INTERVAL_SECONDS"), 0);

    EXPECT_EQ(NumberToRank(22), "22nd");
    EXPECT_EQ(SecondsToLocalString(86400), "1d 00:00:00");
    EXPECT_STREQ(STR("level_failed"), "Level failed\nTry again!");
    EXPECT_STREQ(STR("item_erase_row"), "Roller");
    engine::Device::setLanguage(2);
    ASSERT_TRUE(QorLocalization::GetInstance()->UpdateLanguage());
    EXPECT_EQ(SecondsToLocalString(86400), "1j 00:00:00");

    KQGameConfig config;
    ASSERT_TRUE(config.Load("config/config.json"));
    for (const char* music : {"map", "game", "eventmap", "eventgame"}) {
        EXPECT_FALSE(config.GetMusic(music).empty()) << music;
    }
}

}  // namespace
