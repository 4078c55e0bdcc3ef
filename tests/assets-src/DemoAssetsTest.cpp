// The staged demo asset tree (KQ_DEMO_ASSET_ROOT): its data package opens with the password of
// its own deployment settings, every table in it has rows, and the readers of this layer take
// the demo tables and the view configuration.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQFileConfig.h"
#include "Classes/MatchKernel/Data/KQGameCfgTable.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "DemoAssetsFixture.h"
#include "engine/Device.h"
#include "engine/FileUtils.h"
#include "engine/textures/FrameCache.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

using DemoAssetsTest = DemoAssetsFixture;

TEST_F(DemoAssetsTest, EveryTableOfThePackageOpensWithTheDemoPasswordAndHasRows) {
    const std::set<std::string> entries = PackageEntries();
    // The named tables have to be present; the second loop then checks whatever tables the package
    // holds, so a table added later is covered without being listed here.
    for (const char* table :
         {"tables/game_cfg.json", "tables/string.json", "tables/locale/english.json",
          "tables/sound.json", "tables/introduction.json", "tables/script.json",
          "tables/sceneid_to_pictures.json", "tables/sceneid_to_worldmap.json", "tables/item.json",
          "tables/balloon_item.json"}) {
        EXPECT_TRUE(entries.contains(table)) << table;
    }
    for (const std::string& name : entries) {
        if (!name.starts_with("tables/")) {
            continue;  // the level files are binary
        }
        SCOPED_TRACE(name);
        const Json::Value root = Table(name);
        // These checks end the test rather than go on, because JsonCpp's lookup by name needs an
        // object, and the row check is only meaningful on an array.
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
    // Both files must have been read before either optional is dereferenced below.
    ASSERT_TRUE(zip && text);
    Json::Value root;
    ASSERT_TRUE(ParseJsonText(*text, root, false));
    EXPECT_EQ(root["version"], 1);
    EXPECT_EQ(root["minSourceVersion"], 0);
    EXPECT_EQ(root["packagename"], "com.tarnik.pebbleon");
    for (int group = 0; group < 6; ++group) {
        SCOPED_TRACE(group);
        // The groups are keyed by their number as text, "0" to "5".
        const Json::Value& offer = root[std::to_string(group)];
        // The hash is worked out from the staged zip itself, so a package rebuilt without a new
        // description fails for all six groups.
        EXPECT_EQ(offer["hash"], QorCrypto::CalcMD5(*zip));
        EXPECT_TRUE(offer["url"].isString() && !offer["url"].asString().empty());
    }
    KQFileConfig config;
    // The description must also be accepted by the game's own reader, not just by the plain JSON
    // parse above.
    EXPECT_TRUE(config.LoadFile("game_data.json"));
}

TEST_F(DemoAssetsTest, EveryLanguageFileHasTheEnglishKeys) {
    // Collects the keys of a table in a set, so the order of the rows does not matter and a
    // repeated key counts once.
    const auto keysOf = [&](const std::string& name) {
        // The table is kept: a row range of the temporary would outlive it.
        const Json::Value table = Table(name);
        std::set<std::string> keys;
        for (const Json::Value& row : table["objects"]) {
            keys.insert(row["key"].asString());
        }
        return keys;
    };
    const std::set<std::string> english = keysOf("tables/locale/english.json");
    // Without this check, an empty English table would equal any other empty table and the
    // comparison below would prove nothing.
    EXPECT_FALSE(english.empty());
    for (const std::string& name : PackageEntries()) {
        if (name.starts_with("tables/locale/")) {
            // Equality works both ways: a key missing from a language fails, and so does one that
            // English lacks.
            EXPECT_EQ(keysOf(name), english) << name;
        }
    }
}

TEST_F(DemoAssetsTest, ReadersTakeTheDemoTables) {
    KQGameCfgTable table;
    ASSERT_TRUE(table.Load("tables/game_cfg.json"));
    // The demo tables must name the loopback host, so the game is pointed at the machine it runs
    // on; the port after the colon is left open.
    EXPECT_TRUE(std::string(table.GetServerURL()).starts_with("http://127.0.0.1:"));
    EXPECT_TRUE(std::string(table.GetBIServerURL()).starts_with("http://127.0.0.1:"));
    EXPECT_GT(table.GetValueAsInt("AD_INTERVAL_SECONDS"), 0);

    EXPECT_EQ(NumberToRank(22), "22nd");
    // 86400 seconds are exactly 24 hours, so the day count is 1 and the clock part is all zeros.
    EXPECT_EQ(SecondsToLocalString(86400), "1d 00:00:00");
    EXPECT_STREQ(STR("level_failed"), "Level failed\nTry again!");
    EXPECT_STREQ(STR("item_erase_row"), "Roller");
    // Changes the device language and then has the localization take it up, in that order. The
    // same 86400 seconds now show another letter for the day, which proves that the text comes
    // from the newly loaded language.
    engine::Device::setLanguage(2);
    ASSERT_TRUE(QorLocalization::GetInstance()->UpdateLanguage());
    EXPECT_EQ(SecondsToLocalString(86400), "1j 00:00:00");

    KQGameConfig config;
    ASSERT_TRUE(config.Load("config/config.json"));
    for (const char* music : {"map", "game", "eventmap", "eventgame"}) {
        EXPECT_FALSE(config.GetMusic(music).empty()) << music;
    }
}

TEST_F(DemoAssetsTest, TheBoardsFrameListLiesOnItsPictureAndEveryScenesPicturesExist) {
    // The frame list must be added before a frame can be looked up, and the frame's name carries
    // the list's file name in front: "cellmap.plist/cell.png".
    ASSERT_TRUE(engine::FrameCache::shared().addFrames("cellmap.plist", "cellmap.png"));
    EXPECT_NE(engine::FrameCache::shared().frame("cellmap.plist/cell.png"), nullptr);
    const Json::Value pictures = Table("tables/sceneid_to_pictures.json");
    ASSERT_TRUE(pictures["objects"].isArray());
    for (const Json::Value& row : pictures["objects"]) {
        const std::string picture = row["pictures"].asString();
        // Loading the picture, rather than just looking for its file, also catches one that is
        // present but cannot be read as a texture. The message names the picture that failed.
        EXPECT_NE(engine::TextureCache::shared().load(picture), nullptr) << picture;
    }
}

// The goal display's sounds are in the shipped sound table, so that the audio manager loads
// them.
TEST_F(DemoAssetsTest, TheSoundTableHoldsTheGoalDisplaysSounds) {
    // Kept in a variable for the loop below, since iterating over the rows of a temporary table
    // would leave the range dangling.
    const Json::Value table = Table("tables/sound.json");
    std::set<std::string> names;
    for (const Json::Value& row : table["objects"]) {
        names.insert(row["name"].asString());
    }
    // Only these names are required; the table may hold other sounds as well.
    for (const char* sound : {"achieve_target", "fly_target", "hit_boss", "achieve_star1",
                              "achieve_star2", "achieve_star3"}) {
        EXPECT_TRUE(names.contains(sound)) << sound;
    }
}

}  // namespace
