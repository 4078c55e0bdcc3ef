#include "Classes/Base/KQNumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberStringWithThousandSep(c.number), c.text) << c.number;
    }
}

TEST(KQNumberFormatTest, ArrayJoinedWithCommasWhateverTheSeparator) {
    const int values[] = {3, -1, 20};
    EXPECT_EQ(NumberArrayToString(values, 3, ';'), "3,-1,20");
    EXPECT_EQ(NumberArrayToString(values, 1, ','), "3");
    EXPECT_EQ(NumberArrayToString(values, 0, ','), "");
}

}  // namespace
