/*
 * Pins down the text forms of numbers: grouping by thousands for an int and for number text,
 * joining an array, and ordinals. The first three are plain functions tested with tables. Ordinals
 * look up their suffix through QorLocalization, so those tests use the LocalizationFixture and
 * install their own language file.
 */
#include "Classes/Base/Localization/KQNumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/Base/Localization/QorLocalization.h"
#include "support/Data/LocalizationFixture.h"

namespace {

// INT_MIN is in the table because its magnitude does not fit in an int, so negating the value
// before grouping would overflow.
TEST(KQNumberFormatTest, IntegerWithThousandSeparators) {
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1005, "1,005"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberWithThousandSep(c.value), c.text) << c.value;
    }
}

// Only the digits before the first point are grouped: "1234.5678" keeps its four decimals and
// "1000.2.3" becomes "1,000.2.3". A sign or currency mark in front stays in place and does not
// count as a digit, so "$249.99" gets no comma. Empty text reads as "0".
TEST(KQNumberFormatTest, NumberTextWithThousandSeparators) {
    const struct {
        const char* number;
        const char* text;
    } cases[] = {
        {"", "0"},
        {"5", "5"},
        {"999", "999"},
        {"1000", "1,000"},
        {"1234567.891", "1,234,567.891"},
        {"1234.5678", "1,234.5678"},
        {"-123", "-123"},
        {"-1000", "-1,000"},
        {"-123456.5", "-123,456.5"},
        {".25", ".25"},
        {"1000.2.3", "1,000.2.3"},
        // Store prices carry their currency in front of the digits.
        {"$249.99", "$249.99"},
        {"$1234.99", "$1,234.99"},
        {"-$1000", "-$1,000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberStringWithThousandSep(c.number), c.text) << c.number;
    }
}

// The separator argument has no effect on the result: ';' still gives commas. A count of 0 gives
// empty text.
TEST(KQNumberFormatTest, ArrayJoinedWithCommasWhateverTheSeparator) {
    const int values[] = {3, -1, 20};
    EXPECT_EQ(NumberArrayToString(values, 3, ';'), "3,-1,20");
    EXPECT_EQ(NumberArrayToString(values, 1, ','), "3");
    EXPECT_EQ(NumberArrayToString(values, 0, ','), "");
}

using KQNumberRankTest = testing_support::LocalizationFixture;

TEST_F(KQNumberRankTest, OrdinalSuffixByTheLastDigitsOfTheMagnitude) {
    // The suffix texts are bracketed to differ from their keys. A missed lookup gives back the
    // bare key, so "1st" instead of "1<st>" would show it.
    installPackage({{"tables/locale/english.json",
                     testing_support::KeyValueText(
                         {{"st", "<st>"}, {"nd", "<nd>"}, {"rd", "<rd>"}, {"th", "<th>"}})}});
    // The last two digits decide before the last one: 111 ends in 11 and takes "th", while 1001
    // ends in 01 and takes "st". The sign is ignored for the choice, so -22 is treated like 22,
    // and the number itself is still grouped.
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {1, "1<st>"},
        {2, "2<nd>"},
        {3, "3<rd>"},
        {4, "4<th>"},
        {10, "10<th>"},
        {11, "11<th>"},
        {12, "12<th>"},
        {13, "13<th>"},
        {21, "21<st>"},
        {22, "22<nd>"},
        {23, "23<rd>"},
        {102, "102<nd>"},
        {111, "111<th>"},
        {112, "112<th>"},
        {1001, "1,001<st>"},
        {1013, "1,013<th>"},
        {-1, "-1<st>"},
        {-11, "-11<th>"},
        {-22, "-22<nd>"},
        {INT_MAX, "2,147,483,647<th>"},
        {INT_MIN, "-2,147,483,648<th>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToRank(c.value), c.text) << c.value;
    }
}

TEST_F(KQNumberRankTest, ZeroHasNoSuffixAndNeedsNoTexts) {
    EXPECT_EQ(NumberToRank(0), "0");
    // -1 is the language before any text has been looked up, so zero was answered without loading
    // a language file.
    EXPECT_EQ(QorLocalization::GetInstance()->GetCurrentLanguage(), -1);
}

}  // namespace
