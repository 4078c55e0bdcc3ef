/*
 * Follows the localization from the first lookup through language changes to damaged files. STR
 * loads the texts on first use, by the device's language with English as the fallback, and a key
 * without a text is answered with the key itself. The tests install packages of small JSON files
 * and then check the texts, the current language number and the log. The order of installing,
 * setting the device language and first looking up a text matters, because that first lookup does
 * the loading.
 */
#include "Classes/Base/Localization/QorLocalization.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Device.h"
#include "support/Data/LocalizationFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::KeyValueText;
using testing_support::LiteralPattern;
using testing_support::LogCapture;

constexpr const char* kSameLanguage = "The current language is the same as the system language";

class QorLocalizationTest : public testing_support::LocalizationFixture {
protected:
    static QorLocalization* Localization() { return QorLocalization::GetInstance(); }

    // Only English has "bye", which lets a test tell whether a missing text is taken from English.
    const std::string english = KeyValueText({{"hello", "Hello"}, {"bye", "Bye"}});
    const std::string russian = KeyValueText({{"hello", "Privet"}});
    const std::string french = KeyValueText({{"hello", "Bonjour"}});
};

TEST_F(QorLocalizationTest, FirstStrInitialisesWithEnglishAndAnswersMissingKeysWithTheKey) {
    installPackage({{"tables/locale/english.json", english}});
    // -1 means that no language has been chosen yet; the lookup below changes it to 0, English.
    EXPECT_EQ(Localization()->GetCurrentLanguage(), -1);
    EXPECT_STREQ(STR("hello"), "Hello");
    EXPECT_EQ(Localization()->GetCurrentLanguage(), 0);
    const char* key = "no such key";
    // Both sides are const char*, so this compares addresses: the caller gets its own pointer
    // back, not a copy of the key.
    EXPECT_EQ(STR(key), key);
}

TEST_F(QorLocalizationTest, DeviceLanguageWithItsOwnFileLoadsIt) {
    installPackage({{"tables/locale/english.json", english},
                    {"tables/locale/russian.json", russian},
                    {"tables/locale/french.json", french}});
    engine::Device::setLanguage(7);
    EXPECT_STREQ(STR("hello"), "Privet");
    // The fallback to English works for a whole file, not for a single key. Russian was loaded, so
    // its missing "bye" gives the key.
    EXPECT_STREQ(STR("bye"), "bye");

    // A change of the device's language is taken at the next UpdateLanguage.
    engine::Device::setLanguage(2);
    EXPECT_TRUE(Localization()->UpdateLanguage());
    EXPECT_STREQ(STR("hello"), "Bonjour");
    EXPECT_EQ(Localization()->GetCurrentLanguage(), 2);
}

TEST_F(QorLocalizationTest, DeviceLanguageWithoutAFileFallsBackButStaysCurrent) {
    installPackage({{"tables/locale/english.json", english}});
    for (int language : {7, 12}) {
        SCOPED_TRACE(language);
        // Drops the state of the previous round, so that the next STR initializes again for the
        // new device language.
        QorLocalization::Purge();
        engine::Device::setLanguage(language);
        EXPECT_STREQ(STR("hello"), "Hello");
        EXPECT_EQ(Localization()->GetCurrentLanguage(), language);

        // No reload: a load would clear the texts first and log its failure.
        LogCapture capture;
        // The failed load empties the texts but leaves the current language as it was, which sets
        // up the check below.
        ASSERT_FALSE(Localization()->LoadLanguageFile("tables/locale/none.json"));
        EXPECT_TRUE(Localization()->UpdateLanguage());
        EXPECT_TRUE(capture.contains(kSameLanguage, 0));
        // If UpdateLanguage had loaded the English fallback again, this would be "Hello".
        EXPECT_STREQ(STR("hello"), "hello");
    }
}

TEST_F(QorLocalizationTest, EscapesAreResolvedAndLaterRowsReplace) {
    // Two layers of escapes: in the raw string the JSON parser turns the double backslash into
    // one, leaving a backslash and an n, which the localization then turns into a newline. Keys go
    // through the same step, so the lookup uses a real tab.
    const std::string file = R"({"objects": [
        {"key": "two_lines", "value": "first\\nsecond"},
        {"key": "tab\\tkey", "value": "x"},
        {"key": "hello", "value": "old"},
        {"key": "hello", "value": "new"}
    ]})";
    installPackage({{"tables/locale/english.json", file}});
    EXPECT_STREQ(STR("two_lines"), "first\nsecond");
    EXPECT_STREQ(STR("tab\tkey"), "x");
    EXPECT_STREQ(STR("hello"), "new");
}

TEST_F(QorLocalizationTest, RowsWithoutTextKeyOrValueAreLeftOut) {
    const std::string file = R"({"objects": [
        {"key": "a", "value": 5}, {"value": "b"}, {"key": "c", "value": "C"}
    ]})";
    installPackage({{"tables/locale/english.json", file}});
    // The capture has to exist before the first STR, since that call loads the file and logs the
    // rows. Rows are numbered from 1.
    LogCapture capture;
    EXPECT_STREQ(STR("c"), "C");
    EXPECT_STREQ(STR("a"), "a");
    EXPECT_TRUE(capture.contains("tables/locale/english.json: row 1/3 is left out"));
    EXPECT_TRUE(capture.contains("row 2/3 is left out"));
}

TEST_F(QorLocalizationTest, UnreadableFilesLeaveNoTexts) {
    const struct {
        const char* name;
        std::string bytes;
        std::string log;
    } cases[] = {
        {"tables/locale/none.json", "", "Failed to open file: tables/locale/none.json"},
        {"tables/locale/broken.json", "{ not json",
         "Failed to parse json file tables/locale/broken.json"},
        {"tables/locale/array.json", "[]", "Root object format is not correct"},
        {"tables/locale/no_rows.json", "{}", "No reward object found in file"},
        {"tables/locale/null_rows.json", R"({"objects": null})", "No reward object found in file"},
        {"tables/locale/object_rows.json", R"({"objects": {}})", "No reward object found in file"},
    };
    std::map<std::string, std::string> entries = {{"tables/locale/english.json", english}};
    for (const auto& c : cases) {
        // The case without bytes is not put into the package, so its file really does not exist.
        if (!c.bytes.empty()) {
            entries[c.name] = c.bytes;
        }
    }
    installPackage(entries);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round has to start with loaded texts; only then does the key returned below prove
        // that the failed load removed them.
        ASSERT_STREQ(STR("hello"), "Hello");
        LogCapture capture;
        EXPECT_FALSE(Localization()->LoadLanguageFile(c.name));
        EXPECT_TRUE(capture.contains(c.log)) << c.log;
        EXPECT_STREQ(STR("hello"), "hello");
        // Loads by language number instead of by path; 0 brings back English for the next round.
        ASSERT_TRUE(Localization()->LoadLanguageFile(0));
    }
}

// A row with a missing text is only logged and left out, but a row that is no object ends the load
// with an exception. Here that is the 7, the second of three rows. The empty object behind it
// would merely be left out.
TEST_F(QorLocalizationTest, ARowThatIsNotAnObjectThrows) {
    installPackage({{"tables/locale/english.json", english},
                    {"tables/locale/french.json",
                     R"({"objects": [{"key": "hello", "value": "Bonjour"}, 7, {}]})"}});
    // English is loaded first, so the exception comes from the language change and not from the
    // initialization.
    ASSERT_TRUE(Localization()->Init("tables/locale", 0));
    engine::Device::setLanguage(2);
    EXPECT_RUNTIME_ERROR(Localization()->UpdateLanguage(), "rewards object is not correct: 2/3");
}

TEST_F(QorLocalizationTest, InitStopsWithoutADirectoryOrADefaultFile) {
    installPackage({{"tables/locale/english.json", english}});
    EXPECT_FATAL(Localization()->Init(nullptr, 0), "localizationDir is null");
    // The package holds only the English file, so language 2 has none to load, and a default
    // language has no fallback of its own.
    EXPECT_FATAL(Localization()->Init("tables/locale", 2), "default language file does not exist");
    EXPECT_FATAL(Localization()->Init("tables/other", 0), "default language file does not exist");
    // 99 matches no file either. The pattern also asks for the source file name in front of the
    // message, so a stop without its position would fail.
    EXPECT_DEATH(Localization()->Init("tables/locale", 99),
                 LiteralPattern("Classes/Base/Localization/QorLocalization.cpp:") + ".*" +
                     LiteralPattern("Error: default language file does not exist"));
}

TEST_F(QorLocalizationTest, UpdateBeforeInitWarnsWithTheSourcePositionAndGoesOn) {
    installPackage({{"tables/locale/english.json", english}});
    LogCapture capture;
    EXPECT_FALSE(Localization()->UpdateLanguage());
    EXPECT_TRUE(capture.contains("Classes/Base/Localization/QorLocalization.cpp:", 0));
    // Without Init the directory is still empty, which is why the path starts with a slash.
    EXPECT_TRUE(capture.contains("Failed to open file: /english.json"));
    // The language is set to English although its file could not be opened.
    EXPECT_EQ(Localization()->GetCurrentLanguage(), 0);
}

}  // namespace
