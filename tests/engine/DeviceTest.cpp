/*
 * Checks that the language number comes from the language code in LANG unless a set value
 * overrides it, and that clearing or resetting brings LANG back. LANG belongs to the whole
 * process, so the fixture saves it before each test and puts it back afterwards, unsetting it if
 * it was unset.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/EngineLog.h"
#include "engine/EngineReset.h"
#include "support/Engine/EngineLogCapture.h"

namespace {

using engine::Device;

// Restores LANG after each test.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // getenv returns null for an unset variable, and the text is copied because a later setenv
        // may overwrite it.
        if (const char* lang = std::getenv("LANG")) {
            m_savedLang = lang;
        }
    }
    void TearDown() override {
        if (m_savedLang) {
            setenv("LANG", m_savedLang->c_str(), 1);
        } else {
            unsetenv("LANG");
        }
    }

    std::optional<std::string> m_savedLang;
};

TEST_F(DeviceTest, TheLanguageComesFromTheLanguageCodeOfLang) {
    // Only an exact lower-case two-letter code at the start counts: de_ gives 4, while DE_DE,
    // deu_DE and _de fall back to 0.
    const std::pair<const char*, int> cases[] = {
        {"en_US.UTF-8", 0},  {"zh_CN.UTF-8", 1},  {"fr_FR", 2},
        {"it_IT.UTF-8", 3},  {"de_DE.UTF-8", 4},  {"es_ES", 5},
        {"nl_NL.UTF-8", 6},  {"ru_RU.KOI8-R", 7}, {"ko_KR.UTF-8", 8},
        {"ja_JP.eucJP", 9},  {"hu_HU", 10},       {"pt_BR.UTF-8", 11},
        {"ar_EG.UTF-8", 12}, {"de", 4},           {"zh-TW", 1},
        {"ja.UTF-8", 9},     {"ru@latin", 7},     {"C", 0},
        {"C.UTF-8", 0},      {"POSIX", 0},        {"", 0},
        {"sv_SE.UTF-8", 0},  {"de_", 4},          {"deu_DE", 0},
        {"DE_DE", 0},        {"_de", 0},
    };
    for (const auto& [lang, language] : cases) {
        setenv("LANG", lang, 1);
        EXPECT_EQ(Device::language(), language) << "LANG=" << lang;
    }
    unsetenv("LANG");
    EXPECT_EQ(Device::language(), 0);
}

TEST_F(DeviceTest, SetLanguageOverridesLangUntilCleared) {
    setenv("LANG", "fr_FR.UTF-8", 1);
    for (int language = 0; language < Device::kLanguageCount; ++language) {
        Device::setLanguage(language);
        EXPECT_EQ(Device::language(), language);
    }
    Device::setLanguage(7);
    // LANG changes under the override without effect, and shows up as 9 only once the override is
    // cleared.
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::language(), 7);
    Device::clearLanguage();
    EXPECT_EQ(Device::language(), 9);

    Device::setLanguage(7);
    engine::resetForTests();
    EXPECT_EQ(Device::language(), 9);
}

TEST_F(DeviceTest, ALanguageOutsideTheTableIsLoggedAndIgnored) {
    setenv("LANG", "it_IT", 1);
    Device::setLanguage(5);
    testing_support::EngineLogCapture capture;
    // The values -1 and 13 sit right next to the allowed range; the second log line belongs to 13.
    for (int wrong : {-1, 13, 100}) {
        Device::setLanguage(wrong);
        EXPECT_EQ(Device::language(), 5) << wrong;
    }
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[1].level, engine::kLogError);
    EXPECT_EQ(capture.lines()[1].text, "Device: language 13 is outside 0..12, ignored");
}

}  // namespace
