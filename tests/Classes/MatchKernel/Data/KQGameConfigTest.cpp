/*
 * Checks a configuration object that starts with built-in defaults and lets JSON replace them
 * member by member. Parse works on a JSON value already in memory, while Load takes a file through
 * the engine and then applies it. Bad input falls into two groups: a member of the wrong type is
 * logged and keeps its value, whereas a wrong element count in a colour or point, or a bad element
 * entry, stops the process. Most tests parse a short text and compare the result with literals or
 * with an untouched default object.
 */
#include "Classes/MatchKernel/Data/KQGameConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Engine/EngineFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LiteralPattern;
using testing_support::LogCapture;

// A text that does not parse is reported together with the text itself. EXPECT is used because the
// fatal ASSERT macros of GoogleTest cannot be used in a function that returns a value.
Json::Value Json(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
    return value;
}

KQGameConfig Parsed(const std::string& text) {
    KQGameConfig config;
    config.Parse(Json(text));
    return config;
}

// Never parsed into, so it stays the reference for values that a test expects to be unchanged.
const KQGameConfig kDefaults;

// Compares with literals and not with kDefaults, so a changed built-in value is noticed. Element
// entries and music are not covered here; tests that touch them check them separately.
void ExpectDefaultView(const KQGameConfig& config) {
    EXPECT_EQ(config.GetCellColors()[0], (KQColor4B{180, 230, 250, 100}));
    EXPECT_EQ(config.GetCellColors()[1], (KQColor4B{200, 255, 180, 100}));
    EXPECT_EQ(config.GetCellColorsHero()[0], (KQColor4B{255, 230, 200, 255}));
    EXPECT_EQ(config.GetCellColorsHero()[1], (KQColor4B{200, 255, 180, 255}));
    EXPECT_EQ(config.GetBackColor(), (KQColor4B{200, 200, 150, 255}));
    EXPECT_EQ(config.GetBackColorHero(), (KQColor4B{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(config.GetMapViewWidth(), 300);
    EXPECT_FLOAT_EQ(config.GetMapViewHeight(), 300);
    EXPECT_FLOAT_EQ(config.GetObjectScale(), 1.15f);
    EXPECT_FLOAT_EQ(config.GetCellViewScale(), 1.04f);
    EXPECT_FLOAT_EQ(config.GetBackFadeInTime(), 0.2f);
    EXPECT_FLOAT_EQ(config.GetBackFadeOutTime(), 0.6f);
    EXPECT_FLOAT_EQ(config.GetBackFadeAlpha(), 150);
    EXPECT_FLOAT_EQ(config.GetMapExitTime(), 0.5f);
    EXPECT_EQ(config.GetBonusOffset(), (KQPoint{37, -35}));
    EXPECT_EQ(config.GetBonusFont(), "ui/number/item.fnt");
    EXPECT_FLOAT_EQ(config.GetBonusLabelScale(), 1);
    EXPECT_FLOAT_EQ(config.GetTargetTickScale(), 1.3f);
    EXPECT_FLOAT_EQ(config.GetSparklingCountMultiplier(), 1);
    EXPECT_FLOAT_EQ(config.GetSparklingBaseEmitRate(), 0.5f);
    EXPECT_TRUE(config.GetEnableIdleAnim());
    EXPECT_EQ(config.GetDefaultLevelOwner(), 2);
    EXPECT_EQ(config.GetEventBoxOffset(), (KQPoint{-40, -25}));
}

TEST(KQGameConfigTest, DefaultsOfTheView) {
    ExpectDefaultView(kDefaults);
    EXPECT_EQ(kDefaults.GetMusic("map"), "");
}

TEST(KQGameConfigTest, DefaultElementConfigurations) {
    const KQColor3B white{255, 255, 255};
    const KQColor3B egg{211, 255, 50};
    // A selection from both ends and the middle of the table. Id 0 has no files and a black
    // colour, ids 11, 30 and 44 have an animation but no texture, and id 38 shares its animation
    // with id 1 while having its own texture.
    const struct {
        int id;
        const char* texture;
        const char* ccb;
        KQColor3B color;
    } samples[] = {
        {0, "", "", {0, 0, 0}},
        {1, "hema_t.png", "anim/hema.ccbi", white},
        {7, "haixing_t.png", "anim/haixing.ccbi", white},
        {10, "egg3_t.png", "anim/egg3.ccbi", egg},
        {11, "", "anim/shuzhuang.ccbi", white},
        {17, "birdegg_t.png", "anim/birdegg4.ccbi", egg},
        {20, "soil_t.png", "gfx/soil.ccbi", white},
        {22, "ice_t.png", "anim/deepice.ccbi", white},
        {30, "", "anim/shuiguanR.ccbi", white},
        {38, "climber_hema_t.png", "anim/hema.ccbi", white},
        {43, "climber_tuzi_t.png", "anim/tuzi.ccbi", white},
        {44, "", "anim/grove_anim.ccbi", white},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(kDefaults.GetObjectTargetTexture(s.id), s.texture);
        EXPECT_EQ(kDefaults.GetObjectCcbFile(s.id), s.ccb);
        EXPECT_EQ(kDefaults.GetObjectColor(s.id), s.color);
    }
    int eggColoured = 0;
    for (int id = 0; id < KQGameConfig::ELEMENT_COUNT; ++id) {
        SCOPED_TRACE(id);
        // Each entry carries its own index as id, so a shifted or missing entry would show up
        // here.
        EXPECT_EQ(kDefaults.GetElementConfig(id).id, id);
        EXPECT_EQ(kDefaults.GetObjectShakeTime(id), 0);
        EXPECT_EQ(kDefaults.GetObjectShakeWave(id), 0);
        // Fails for an empty animation file at any id but 0, which is the one entry allowed to
        // have none.
        EXPECT_FALSE(kDefaults.GetObjectCcbFile(id).empty() && id != 0);
        eggColoured += kDefaults.GetObjectColor(id) == egg ? 1 : 0;
    }
    // The samples name two egg coloured ids, 10 and 17; the total of 7 guards the colour of the
    // others without listing them.
    EXPECT_EQ(eggColoured, 7);
}

// Each value given here differs from the default, so a key that is not read, or is written to the
// wrong field, shows as a mismatch.
TEST(KQGameConfigTest, EveryKeySetsItsField) {
    const KQGameConfig config = Parsed(R"({
        "cellColors": [[1, 2, 3, 4], [5, 6, 7, 8]],
        "cellColorsHero": [[9, 10, 11, 12], [13, 14, 15, 16]],
        "backColor": [17, 18, 19, 20],
        "backColorHero": [21, 22, 23, 24],
        "mapViewWidth": 320, "mapViewHeight": 480.5,
        "objectScale": 2, "cellViewScale": 0.5,
        "backFadeInTime": 1.5, "backFadeOutTime": 2.5, "backFadeAlpha": 99.7, "mapExitTime": 3,
        "bonusOffset": [1, -2], "bonusFont": "ui/font.fnt", "bonusLabelScale": 4,
        "targetTickScale": 5, "sparklingCountMultiplier": 6, "sparklingBaseEmitRate": 7,
        "enableIdleAnim": false, "defaultLevelOwner": 9, "eventBoxOffset": [-3, 4],
        "music": {"map": "sound/m.mp3", "game": "sound/g.mp3"}
    })");
    EXPECT_EQ(config.GetCellColors()[0], (KQColor4B{1, 2, 3, 4}));
    EXPECT_EQ(config.GetCellColors()[1], (KQColor4B{5, 6, 7, 8}));
    EXPECT_EQ(config.GetCellColorsHero()[0], (KQColor4B{9, 10, 11, 12}));
    EXPECT_EQ(config.GetCellColorsHero()[1], (KQColor4B{13, 14, 15, 16}));
    EXPECT_EQ(config.GetBackColor(), (KQColor4B{17, 18, 19, 20}));
    EXPECT_EQ(config.GetBackColorHero(), (KQColor4B{21, 22, 23, 24}));
    EXPECT_FLOAT_EQ(config.GetMapViewWidth(), 320);
    EXPECT_FLOAT_EQ(config.GetMapViewHeight(), 480.5f);
    EXPECT_FLOAT_EQ(config.GetObjectScale(), 2);
    EXPECT_FLOAT_EQ(config.GetCellViewScale(), 0.5f);
    EXPECT_FLOAT_EQ(config.GetBackFadeInTime(), 1.5f);
    EXPECT_FLOAT_EQ(config.GetBackFadeOutTime(), 2.5f);
    // 99.7 is cut to 99 because the alpha is taken as a whole number; the map height of 480.5
    // above keeps its fraction.
    EXPECT_FLOAT_EQ(config.GetBackFadeAlpha(), 99);
    EXPECT_FLOAT_EQ(config.GetMapExitTime(), 3);
    EXPECT_EQ(config.GetBonusOffset(), (KQPoint{1, -2}));
    EXPECT_EQ(config.GetBonusFont(), "ui/font.fnt");
    EXPECT_FLOAT_EQ(config.GetBonusLabelScale(), 4);
    EXPECT_FLOAT_EQ(config.GetTargetTickScale(), 5);
    EXPECT_FLOAT_EQ(config.GetSparklingCountMultiplier(), 6);
    EXPECT_FLOAT_EQ(config.GetSparklingBaseEmitRate(), 7);
    EXPECT_FALSE(config.GetEnableIdleAnim());
    EXPECT_EQ(config.GetDefaultLevelOwner(), 9);
    EXPECT_EQ(config.GetEventBoxOffset(), (KQPoint{-3, 4}));
    EXPECT_EQ(config.GetMusic("map"), "sound/m.mp3");
    EXPECT_EQ(config.GetMusic("game"), "sound/g.mp3");
    // A music name that was not given reads as an empty text.
    EXPECT_EQ(config.GetMusic("eventmap"), "");
}

TEST(KQGameConfigTest, CellColoursTakeTheFirstTwoOfWhatIsGiven) {
    // The third colour is ignored without an error, as there are two slots.
    const KQGameConfig three =
        Parsed(R"({"cellColors": [[1, 1, 1, 1], [2, 2, 2, 2], [3, 3, 3, 3]]})");
    EXPECT_EQ(three.GetCellColors()[0], (KQColor4B{1, 1, 1, 1}));
    EXPECT_EQ(three.GetCellColors()[1], (KQColor4B{2, 2, 2, 2}));

    const KQGameConfig one = Parsed(R"({"cellColorsHero": [[1, 1, 1, 1]]})");
    EXPECT_EQ(one.GetCellColorsHero()[0], (KQColor4B{1, 1, 1, 1}));
    // A list with a single colour changes the first slot and leaves the second at its default.
    EXPECT_EQ(one.GetCellColorsHero()[1], kDefaults.GetCellColorsHero()[1]);
}

TEST(KQGameConfigTest, ColourIntegersAreKeptAsBytes) {
    // The values wrap modulo 256 and are not clamped: 256 becomes 0, -1 becomes 255, and 511
    // becomes 511 - 256 = 255.
    const KQGameConfig config = Parsed(R"({"backColor": [256, -1, 511, 0]})");
    EXPECT_EQ(config.GetBackColor(), (KQColor4B{0, 255, 255, 0}));
}

TEST(KQGameConfigTest, MembersOfAnotherFormKeepTheDefaultWithALogLine) {
    LogCapture capture;
    // Some of these would look right without the log check: 1 for enableIdleAnim resembles the
    // default true, and 2.5 cut to a whole number would equal the default owner 2. The backColor
    // has valid numbers around the "x", so it also shows that a colour is not applied in part.
    const KQGameConfig config = Parsed(R"({
        "cellColors": "red", "cellColorsHero": [null, "blue"], "backColor": [1, 2, "x", 4],
        "backColorHero": {}, "mapViewWidth": "wide", "mapViewHeight": null, "objectScale": true,
        "backFadeAlpha": "150", "bonusOffset": [1.5, 2], "bonusFont": 5,
        "enableIdleAnim": 1, "defaultLevelOwner": 2.5, "eventBoxOffset": 3,
        "elementDef": [], "music": "map", "unknown": 1
    })");
    ExpectDefaultView(config);
    // ExpectDefaultView does not look at elements, so one of them is checked here after the array
    // given for elementDef.
    EXPECT_EQ(config.GetObjectCcbFile(3), kDefaults.GetObjectCcbFile(3));
    for (const char* key :
         {"cellColors", "cellColorsHero", "backColor", "backColorHero", "mapViewWidth",
          "objectScale", "backFadeAlpha", "bonusOffset", "bonusFont", "enableIdleAnim",
          "defaultLevelOwner", "eventBoxOffset", "elementDef", "music"}) {
        EXPECT_TRUE(
            capture.contains(std::string("KQGameConfig, ") + key + " is not of its form", 1))
            << key;
    }
    // null counts as a member that was not given: the default stays and nothing is logged, unlike
    // for a value of the wrong type.
    EXPECT_FALSE(capture.contains("mapViewHeight"));
}

TEST(KQGameConfigTest, ElementEntriesChangeOnlyTheMembersTheyGive) {
    // The four entries cover a single member, all members, and two ids with extra characters. Id 4
    // gives five colour numbers, of which the first three are used.
    const KQGameConfig config = Parsed(R"({"elementDef": {
        "3": {"ccb_file": "anim/star.ccbi"},
        "4": {"target_texture": "fox.png", "shake_time": 0.25, "shake_wave": 3,
              "color": [1, 2, 3, 4, 5]},
        "5abc": {"ccb_file": "anim/frog.ccbi", "target_texture": null, "shake_wave": 1.5},
        " 6": {"color": [7, 8, 9]}
    }})");
    EXPECT_EQ(config.GetObjectCcbFile(3), "anim/star.ccbi");
    // The entry for id 3 gives the animation alone, so its texture, shake values and colour stay
    // at their defaults.
    EXPECT_EQ(config.GetObjectTargetTexture(3), "xingxing_t.png");
    EXPECT_EQ(config.GetObjectShakeTime(3), 0);
    EXPECT_EQ(config.GetObjectShakeWave(3), 0);
    EXPECT_EQ(config.GetObjectColor(3), (KQColor3B{255, 255, 255}));

    EXPECT_EQ(config.GetObjectTargetTexture(4), "fox.png");
    EXPECT_EQ(config.GetObjectCcbFile(4), "anim/huli.ccbi");
    EXPECT_FLOAT_EQ(config.GetObjectShakeTime(4), 0.25f);
    EXPECT_EQ(config.GetObjectShakeWave(4), 3);
    EXPECT_EQ(config.GetObjectColor(4), (KQColor3B{1, 2, 3}));

    // The id is the member name as atoi reads it.
    EXPECT_EQ(config.GetObjectCcbFile(5), "anim/frog.ccbi");
    // A null texture keeps the default, as null does for the members of the root.
    EXPECT_EQ(config.GetObjectTargetTexture(5), "qingwa_t.png");
    // 1.5 is not a whole number, so it is refused and the wave stays 0; cutting it down would have
    // given 1.
    EXPECT_EQ(config.GetObjectShakeWave(5), 0);
    // The leading blank in " 6" is skipped, so the entry applies to id 6.
    EXPECT_EQ(config.GetObjectColor(6), (KQColor3B{7, 8, 9}));
}

TEST(KQGameConfigTest, MusicAddsToAndReplacesWhatIsThere) {
    // Both texts go into the same object, because the test is about what a second Parse keeps.
    // "map" is replaced, "game" survives although the second text does not name it, and "eventmap"
    // is added.
    KQGameConfig config;
    config.Parse(Json(R"({"music": {"map": "a.mp3", "game": "b.mp3"}})"));
    config.Parse(Json(R"({"music": {"map": "c.mp3", "eventmap": "d.mp3", "eventgame": 7}})"));
    EXPECT_EQ(config.GetMusic("map"), "c.mp3");
    EXPECT_EQ(config.GetMusic("game"), "b.mp3");
    EXPECT_EQ(config.GetMusic("eventmap"), "d.mp3");
    // The number 7 is not a music file name, so the entry is passed over and reads like a name
    // that was never given.
    EXPECT_EQ(config.GetMusic("eventgame"), "");
}

TEST(KQGameConfigTest, MalformedEntriesStopTheProcess) {
    // 45 is the first id past the table. 4294967299 is 2 to the power of 32 plus 3, so cut to 32
    // bits it would pass as id 3; the case makes sure it is refused. A colour of the view needs
    // exactly four numbers, an element colour at least three, and a point exactly two. Unlike a
    // null member of the root, a null element entry is fatal.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"elementDef": {"45": {}}})", "elementDef id out of range"},
        {R"({"elementDef": {"-1": {}}})", "elementDef id out of range"},
        {R"({"elementDef": {"99999999999": {}}})", "elementDef id out of range"},
        {R"({"elementDef": {"4294967299": {}}})", "elementDef id out of range"},
        {R"({"elementDef": {"3": "ccb"}})", "elementDef item error"},
        {R"({"elementDef": {"3": null}})", "elementDef item error"},
        {R"({"backColor": [1, 2, 3]})", "Color object must be array"},
        {R"({"cellColors": [[1, 2, 3, 4, 5]]})", "Color object must be array"},
        {R"({"bonusOffset": [1]})", "Color object must be array"},
        {R"({"eventBoxOffset": []})", "Color object must be array"},
        {R"({"elementDef": {"2": {"color": [1, 2]}}})", "Color object must be array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Parsed before the check, so the expected stop can come from config.Parse alone and not
        // from reading the text.
        const Json::Value root = Json(c.json);
        KQGameConfig config;
        EXPECT_FATAL(config.Parse(root), c.message);
    }
    KQGameConfig config;
    const Json::Value shortPoint = Json(R"({"bonusOffset": [1, 2, 3]})");
    // Looks at the whole report once: the source file, then the failed assertion with the actual
    // size 3, then the message. Points share the message text of colours.
    EXPECT_DEATH(config.Parse(shortPoint),
                 LiteralPattern("Classes/MatchKernel/Data/KQGameConfig.cpp:") + ".*" +
                     LiteralPattern("Assertion failed: val.size():3") + ".*" +
                     LiteralPattern("Error: Color object must be array"));
}

TEST(KQGameConfigTest, ObjectTypesOutsideTheTableStopTheProcess) {
    // Tests both ends, the first id past the last entry and the one below 0, through two different
    // getters.
    EXPECT_FATAL(kDefaults.GetElementConfig(45), "object type out of range");
    EXPECT_FATAL(kDefaults.GetObjectCcbFile(-1), "object type out of range");
}

TEST(KQGameConfigTest, ToJsonIsNotSupported) {
    EXPECT_RUNTIME_ERROR(kDefaults.toJSON(), "Unimplemented method");
}

// Adds the engine fixture, which the tests above do without because they parse text in memory and
// open no file.
class KQGameConfigLoadTest : public testing_support::EngineFixture {};

TEST_F(KQGameConfigLoadTest, LoadsThroughTheEngineFiles) {
    // The file lies under origin but is loaded without that folder in its name, so the engine's
    // search paths have to find it.
    asset("origin/config/config.json", R"({"mapViewWidth": 640})");
    KQGameConfig config;
    EXPECT_TRUE(config.Load("config/config.json"));
    EXPECT_FLOAT_EQ(config.GetMapViewWidth(), 640);
}

TEST_F(KQGameConfigLoadTest, UnreadableFilesKeepTheDefaults) {
    asset("config/broken.json", "{\"mapViewWidth\": 640");
    asset("config/array.json", "[{\"mapViewWidth\": 640}]");
    // The three cases fail at different stages: no file, text cut off before its closing brace,
    // and valid JSON whose root is an array and not an object.
    const struct {
        const char* path;
        const char* log;
    } cases[] = {
        {"config/none.json", "Failed to open file config/none.json\n"},
        {"config/broken.json", "Failed to parse data from file: config/broken.json\n"},
        {"config/array.json", "JSON Object is not correct"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture capture;
        KQGameConfig config;
        EXPECT_FALSE(config.Load(c.path));
        EXPECT_TRUE(capture.contains(c.log));
        // The broken and the array file both hold a width of 640, so a default of 300 here shows
        // that nothing was taken from them.
        ExpectDefaultView(config);
    }
}

}  // namespace
