#include "engine/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Restores LANG and drops any override when the test ends.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* lang = std::getenv("LANG")) {
            m_savedLang = lang;
        }
    }
    void TearDown() override {
        engine::Device::clearLanguage();
        if (m_savedLang) {
            setenv("LANG", m_savedLang->c_str(), 1);
        } else {
            unsetenv("LANG");
        }
    }

    std::optional<std::string> m_savedLang;
};

TEST_F(DeviceTest, LanguageFollowsTheLocale) {
    const std::pair<const char*, int> cases[] = {
        {"en_US.UTF-8", 0}, {"zh_CN.UTF-8", 1}, {"fr_FR.UTF-8", 2}, {"it_IT", 3},
        {"de_DE.UTF-8", 4}, {"es_ES", 5},       {"nl_NL", 6},       {"ru_RU.UTF-8", 7},
        {"ko_KR", 8},       {"ja_JP.UTF-8", 9}, {"hu_HU", 10},      {"pt_BR.UTF-8", 11},
        {"ar_EG", 12},      {"sv_SE.UTF-8", 0}, {"C", 0},           {"", 0},
    };
    for (const auto& [lang, expected] : cases) {
        SCOPED_TRACE(lang);
        setenv("LANG", lang, 1);
        EXPECT_EQ(engine::Device::language(), expected);
    }
    unsetenv("LANG");
    EXPECT_EQ(engine::Device::language(), 0);
}

TEST_F(DeviceTest, AnOverrideWinsUntilCleared) {
    setenv("LANG", "fr_FR.UTF-8", 1);
    engine::Device::setLanguage(7);
    EXPECT_EQ(engine::Device::language(), 7);
    engine::Device::setLanguage(99);
    EXPECT_EQ(engine::Device::language(), 99);
    engine::Device::clearLanguage();
    EXPECT_EQ(engine::Device::language(), 2);
}

}  // namespace
