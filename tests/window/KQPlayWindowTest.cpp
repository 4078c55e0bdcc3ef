// kq_play --window: the same frame lines and draw lists as headless, the window only showing
// them.

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::ProgramRun;

class KQPlayWindowTest : public ::testing::Test {
protected:
    ProgramRun Start(const std::string& arguments) const {
        return testing_support::RunProgram(KQ_PLAY_BINARY, arguments, dir);
    }
    // The script headless and in the window, each printing its draw lists.
    void ExpectTheSameLines(const std::string& script) {
        const ProgramRun headless = Start("--draw '" + script + "'");
        ASSERT_EQ(headless.status, 0) << headless.err;
        const ProgramRun window = Start("--window --fast --draw '" + script + "'");
        if (window.status != 0 && window.err.find("kq_play: --window: no ") == 0) {
            GTEST_SKIP() << window.err;
        }
        ASSERT_EQ(window.status, 0) << window.err;
        EXPECT_NE(headless.out.find("\ndraw="), std::string::npos);
        EXPECT_EQ(window.out, headless.out);
    }

    testing_support::TempDir dir;
};

TEST_F(KQPlayWindowTest, FromTheSplashToTheMapTheWindowPrintsWhatHeadlessPrints) {
    ExpectTheSameLines(KQ_PLAY_SCRIPTS "/guest-to-map.play");
}

TEST_F(KQPlayWindowTest, ABoardInPlayPrintsTheSameInTheWindow) {
    const std::string script = dir.write("level.play",
                                         "until scene GameLoginScene 300\n"
                                         "until dialog Login.ccbi 60\n"
                                         "wait 30\n"
                                         "tap 160 140\n"
                                         "until scene GameScene 420\n"
                                         "start-level 1\n"
                                         "board on\n"
                                         "wait 120\n"
                                         "drag 178.75 333.75 198.75 333.75\n"
                                         "wait 120\n");
    ExpectTheSameLines(script);
}

}  // namespace
