/*
 * Checks how the window flags of the command line depend on each other: --stay and --fast are
 * taken together with --window, while either one without it is refused with an error naming that
 * flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "apps/play/PlayOptions.h"

namespace {

TEST(PlayWindowOptionsTest, WindowTakesStayAndFastWhichAloneAreRefused) {
    std::string error;
    const auto options = ParsePlayOptions({"--window", "--stay", "--fast", "a.play"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->window && options->stay && options->fast);
    EXPECT_FALSE(ParsePlayOptions({}, error)->window);
    for (const std::string option : {"--stay", "--fast"}) {
        EXPECT_FALSE(ParsePlayOptions({option, "a.play"}, error)) << option;
        EXPECT_EQ(error, option + " needs --window");
    }
}

}  // namespace
