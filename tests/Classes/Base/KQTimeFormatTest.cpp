/*
 * Checks how a number of seconds is turned into text, with days split off, with hours running past
 * 24, and with a localized day unit. One table of cases serves the plain and the localized tests,
 * so a new row is checked in all three forms.
 */
#include "Classes/Base/Localization/KQTimeFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/Base/Localization/QorLocalization.h"
#include "support/Data/LocalizationFixture.h"

namespace {

struct TimeCase {
    int seconds;
    const char* countdown;
    const char* duration;
};

// Negative values count as zero. 90061 is 86400 + 3661, so the countdown shows one day and
// 01:01:01 while the duration shows 25 hours. INT_MAX is 24855 days and 11647 seconds, which is
// 03:14:07, or 596523 hours in the duration form.
const TimeCase kCases[] = {
    {-5, "00:00:00", "00:00:00"},
    {INT_MIN, "00:00:00", "00:00:00"},
    {0, "00:00:00", "00:00:00"},
    {59, "00:00:59", "00:00:59"},
    {3661, "01:01:01", "01:01:01"},
    {86399, "23:59:59", "23:59:59"},
    {86400, "1d 00:00:00", "24:00:00"},
    {90061, "1d 01:01:01", "25:01:01"},
    {10 * 86400 + 7, "10d 00:00:07", "240:00:07"},
    {INT_MAX, "24855d 03:14:07", "596523:14:07"},
};

TEST(KQTimeFormatTest, CountdownAndDurationTexts) {
    for (const TimeCase& c : kCases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(SecondsToString(c.seconds), c.countdown);
        EXPECT_EQ(SecondsToHhmmssString(c.seconds), c.duration);
    }
}

TEST(KQTimeFormatTest, WholeDays) {
    EXPECT_EQ(toDays(-86400), 0);
    EXPECT_EQ(toDays(86399), 0);
    EXPECT_EQ(toDays(86400), 1);
    EXPECT_EQ(toDays(3 * 86400 + 86399), 3);
}

using KQTimeFormatLocalTest = testing_support::LocalizationFixture;

TEST_F(KQTimeFormatLocalTest, DayFormTakesTheLocalizedUnit) {
    // The unit is a letter other than the key "d", so a result that just repeats the key cannot
    // pass.
    installPackage({{"tables/locale/english.json", testing_support::KeyValueText({{"d", "j"}})}});
    for (const TimeCase& c : kCases) {
        SCOPED_TRACE(c.seconds);
        std::string expected = c.countdown;
        // Rows below one day have no 'd' and are compared unchanged.
        if (const std::size_t unit = expected.find('d'); unit != std::string::npos) {
            expected[unit] = 'j';
        }
        EXPECT_EQ(SecondsToLocalString(c.seconds), expected);
    }
}

TEST_F(KQTimeFormatLocalTest, ShortCountdownsDoNotNeedTheTexts) {
    EXPECT_EQ(SecondsToLocalString(3661), "01:01:01");
    // The language is still -1, so no lookup took place for a time under one day.
    EXPECT_EQ(QorLocalization::GetInstance()->GetCurrentLanguage(), -1);
}

TEST_F(KQTimeFormatLocalTest, MissingUnitTextGivesTheKey) {
    installPackage({{"tables/locale/english.json", testing_support::KeyValueText({})}});
    EXPECT_EQ(SecondsToLocalString(90061), "1d 01:01:01");
}

}  // namespace
