/*
 * Checks the failing-check chain, the fatal error, the passing requirement and the warning by
 * comparing exact text on stderr and exact lines in the log. The cases that end the process run
 * under EXPECT_DEATH, where a child process dies and the parent matches its stderr against a
 * pattern; the warning and the named values are captured in process. A death case must choose its
 * log function before it fails, as the log may write to the same stream.
 */
#include "libQorSDK/core/internal/QorAssert.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "libQorSDK/core/internal/QorLog.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

enum class Colour { red = 3 };

void Silent(int, const char*) {}

void LevelOnStderr(int level, const char* line) {
    std::fprintf(stderr, "%d %s\n", level, line);
}

// Runs a failing check with two named values; the log goes nowhere and stdout is closed,
// so stderr holds exactly what the check writes.
void FailWithTwoValues() {
    QorRedirectLog(&Silent);
    close(STDOUT_FILENO);
    // The calls chain on what the one before returns, so their order here is the order of the
    // lines in the expected pattern.
    Assert()
        .print_context("Classes/MatchKernel/KQExample", 42)
        .print_current_val(7, "val.size()")
        .print_current_val(std::string("two"), "name");
    AbortWithError("Broken example");
}

TEST(QorAssertTest, FailingCheckWritesPositionValuesAndErrorInOrderThenAborts) {
    EXPECT_DEATH(FailWithTwoValues(),
                 "^Classes/MatchKernel/KQExample:42\n"
                 "Assertion failed: val\\.size\\(\\):7\n"
                 "Assertion failed: name:two\n"
                 "Error: Broken example\n$");
}

TEST(QorAssertTest, FatalErrorLogsPositionAtLevelZeroAndMessageAtLevelTwo) {
    // The caret ties the match to the start of stderr, so the reported position must begin at
    // tests/; the line number is left open so that edits above do not break the test.
    EXPECT_DEATH(
        {
            QorRedirectLog(&LevelOnStderr);
            close(STDOUT_FILENO);
            QOR_FATAL("Nothing to see");
        },
        "^tests/libQorSDK/core/internal/QorAssertTest\\.cpp:[0-9]+\n"   // written
        "0 tests/libQorSDK/core/internal/QorAssertTest\\.cpp:[0-9]+\n"  // logged
        "Error: Nothing to see\n"
        "2 Nothing to see\n$");
}

TEST(QorAssertTest, RequirePassesWhenTheConditionHolds) {
    testing_support::LogCapture capture;
    QOR_REQUIRE(1 + 1 == 2, "arithmetic");
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FATAL(QOR_REQUIRE(1 + 1 == 3, "arithmetic"), "arithmetic");
}

TEST(QorAssertTest, NamedValuesAreWrittenAsTheStreamWritesTheirType) {
    const auto shared = std::make_shared<int>(5);
    ::testing::internal::CaptureStderr();
    Assert()
        .print_current_val(static_cast<short>(-3), "s")
        .print_current_val(4000000000u, "u")
        .print_current_val(Colour::red, "colour")
        .print_current_val("text", "chars")
        .print_current_val(shared, "shared");
    const std::string out = ::testing::internal::GetCapturedStderr();
    std::ostringstream pointer;
    // The address changes from run to run, so the expected text is built from the same pointer.
    pointer << static_cast<const void*>(shared.get());
    EXPECT_EQ(out,
              "Assertion failed: s:-3\n"
              "Assertion failed: u:4000000000\n"
              "Assertion failed: colour:3\n"
              "Assertion failed: chars:text\n"
              "Assertion failed: shared:" +
                  pointer.str() + "\n");
}

TEST(QorAssertTest, WarningWritesAndLogsAtLevelOneAndGoesOn) {
    testing_support::LogCapture capture;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    WarnWithMessage("sound missing");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Warning: sound missing\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The log gets the bare message; the "Warning: " prefix belongs to stderr alone.
    EXPECT_EQ(capture.lines(), (std::vector<testing_support::LogLine>{{1, "sound missing"}}));
}

}  // namespace
