/*
 * Checks the printf-style formatter and the small helpers beside it, including what happens at its
 * length limit and on a conversion error. The result is cut silently at the limit, while a
 * conversion error is logged and gives empty text.
 */
#include "Classes/Base/KQStringFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/LogCapture.h"

namespace {

TEST(KQStringFormatTest, FormatsLikePrintf) {
    EXPECT_EQ(FormatStr("%s-%03d-%.2f", "a", 7, 1.5), "a-007-1.50");
    EXPECT_EQ(FormatStr("plain"), "plain");
    EXPECT_EQ(ConvertToStr(0), "0");
    EXPECT_EQ(ConvertToStr(-42), "-42");
    EXPECT_EQ(ConvertToStr(INT_MIN), "-2147483648");
    EXPECT_EQ(LocalizedStr("menu_play"), "menu_play");
}

TEST(KQStringFormatTest, CutsAt16383Characters) {
    // A text of exactly the limit has to come through whole, which guards against cutting one
    // character too early.
    const std::string fits(16383, 'x');
    EXPECT_EQ(FormatStr("%s", fits.c_str()), fits);
    const std::string longer(20000, 'y');
    EXPECT_EQ(FormatStr("%s", longer.c_str()), std::string(16383, 'y'));
    // The limit applies to the whole result, not to one argument: 2 characters of "ab" leave room
    // for 16381.
    EXPECT_EQ(FormatStr("ab%s", longer.c_str()), "ab" + std::string(16381, 'y'));
}

TEST(KQStringFormatTest, EncodingErrorIsLoggedAndGivesEmptyText) {
    testing_support::LogCapture log;
    // A wide character outside ASCII cannot be converted in the default C locale.
    const wchar_t unconvertible[] = {static_cast<wchar_t>(0x263A), 0};
    EXPECT_EQ(FormatStr("%ls", unconvertible), "");
    EXPECT_TRUE(log.contains("FormatStr: cannot format \"%ls\"", 2));
}

}  // namespace
