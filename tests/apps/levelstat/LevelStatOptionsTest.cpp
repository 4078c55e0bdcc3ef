/*
 * Checks how command-line arguments, given without the program name, become the tool's options.
 * ParseLevelStatOptions answers a filled optional when it accepts them, and an empty one with the
 * reason in error when it does not. The reasons are compared word for word, so rewording a message
 * means changing the table of refusals here too.
 */
#include "apps/levelstat/LevelStatOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(LevelStatOptionsTest, DefaultsWithoutArguments) {
    std::string error;
    std::optional<LevelStatOptions> options = ParseLevelStatOptions({}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->levelFiles.empty());
    EXPECT_EQ(options->plays, 100);
    EXPECT_FALSE(options->seed);
    // 0 means that no thread count was chosen, and LevelStatRunner turns it into one per core. It
    // exists only as the default, since typing --threads 0 is refused.
    EXPECT_EQ(options->threads, 0);
    EXPECT_TRUE(options->csvPath.empty());
    EXPECT_TRUE(options->jsonPath.empty());
    EXPECT_FALSE(options->help);
}

// Both ways of giving a value are mixed with level files, which may stand between options and keep
// their order. The seed is 2^64 - 1, the largest an unsigned 64-bit number holds; one more is
// among the refusals below.
TEST(LevelStatOptionsTest, TakesValuesAfterTheOptionOrAfterAnEqualsSign) {
    std::string error;
    std::optional<LevelStatOptions> options = ParseLevelStatOptions(
        {"a.lv", "--plays", "7", "--seed=18446744073709551615", "--threads=3", "b.lv", "--csv",
         "out.csv", "--json=out.json", "--assets", "tree", "--verbose"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->levelFiles, (Args{"a.lv", "b.lv"}));
    EXPECT_EQ(options->plays, 7);
    EXPECT_EQ(options->seed, 18446744073709551615ull);
    EXPECT_EQ(options->threads, 3);
    EXPECT_EQ(options->csvPath, "out.csv");
    EXPECT_EQ(options->jsonPath, "out.json");
    EXPECT_EQ(options->assetRoot, "tree");
    EXPECT_TRUE(options->verbose);
}

TEST(LevelStatOptionsTest, ZeroPlaysAndHelpAreAccepted) {
    std::string error;
    EXPECT_EQ(ParseLevelStatOptions({"--plays", "0"}, error)->plays, 0);
    EXPECT_TRUE(ParseLevelStatOptions({"x.lv", "--help"}, error)->help);
    EXPECT_TRUE(ParseLevelStatOptions({"-h"}, error)->help);
}

// An option at the end of the list "needs a value", whereas "--threads=" has one that is empty and
// is refused as a bad value. "12x" shows that the whole text must be a number, and 99999999999
// does not fit in 32 bits.
TEST(LevelStatOptionsTest, RefusesBadArgumentsWithTheReason) {
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--plays"}, "--plays needs a value"},
        {{"--plays", "-1"}, "--plays: '-1' is not a number of plays (0 or more)"},
        {{"--plays", "12x"}, "--plays: '12x' is not a number of plays (0 or more)"},
        {{"--plays", "99999999999"}, "--plays: '99999999999' is not a number of plays (0 or more)"},
        {{"--threads", "0"}, "--threads: '0' is not a thread count from 1 to 1024"},
        {{"--threads="}, "--threads: '' is not a thread count from 1 to 1024"},
        {{"--seed", "abc"}, "--seed: 'abc' is not a seed (a whole number, 0 or more)"},
        {{"--seed", "18446744073709551616"},
         "--seed: '18446744073709551616' is not a seed (a whole number, 0 or more)"},
        {{"--csv"}, "--csv needs a value"},
        {{"--json="}, "--json: '' is not a path"},
        {{"--fast"}, "unknown option --fast"},
        {{"-x"}, "unknown option -x"},
    };
    for (const auto& test : cases) {
        std::string error;
        EXPECT_FALSE(ParseLevelStatOptions(test.args, error)) << test.args[0];
        EXPECT_EQ(error, test.error);
    }
}

// A plain text search, so a new option is only covered once it is added to this list.
TEST(LevelStatOptionsTest, UsageListsEveryOption) {
    const std::string usage = LevelStatUsage();
    for (const char* option :
         {"--plays", "--seed", "--threads", "--assets", "--csv", "--json", "--verbose", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
