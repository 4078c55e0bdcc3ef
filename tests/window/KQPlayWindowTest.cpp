// kq_play --window: the same frame lines and draw lists as headless, the window only showing
// them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::ProgramRun;

// "" when the texts are the same, else their first line that differs, with its number.
std::string FirstDifference(const std::string& headless, const std::string& window) {
    std::istringstream a(headless);
    std::istringstream b(window);
    std::string lineA;
    std::string lineB;
    for (std::size_t line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) {
            return "";
        }
        if (moreA != moreB || lineA != lineB) {
            return "line " + std::to_string(line) +
                   ":\n  headless: " + (moreA ? lineA : "(the end)") +
                   "\n  window:   " + (moreB ? lineB : "(the end)");
        }
    }
}

class KQPlayWindowTest : public ::testing::Test {
protected:
    ProgramRun Start(const std::string& arguments) const {
        return testing_support::RunProgram(KQ_PLAY_BINARY, arguments, dir);
    }
    // The script headless and in the window, each printing its draw lists; both end with the
    // status, and when it is a failure, with the error.
    void ExpectTheSameLines(const std::string& script, int status = 0,
                            const std::string& error = "") {
        const ProgramRun window = Start("--window --fast --draw '" + script + "'");
        if (window.status != 0 && window.err.find("kq_play: --window: no ") != std::string::npos) {
            GTEST_SKIP() << window.err;
        }
        ASSERT_EQ(window.status, status) << window.err;
        const ProgramRun headless = Start("--draw '" + script + "'");
        ASSERT_EQ(headless.status, status) << headless.err;
        EXPECT_NE(headless.out.find("\ndraw="), std::string::npos);
        EXPECT_EQ(FirstDifference(headless.out, window.out), "");
        if (status != 0) {
            EXPECT_NE(headless.err.find(error), std::string::npos) << headless.err;
            EXPECT_NE(window.err.find(error), std::string::npos) << window.err;
        }
    }

    testing_support::TempDir dir;
};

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

// A script of assets/play/, whole, or, where Mesa's software renderer plays it too slowly for
// a test, up to its first auto, which then plays at most autoFrames frames: the run is the
// whole script's for as long, and ends there (exit 1).
struct ShippedScript {
    const char* name;
    int autoFrames;  // 0: the whole script
};

// The test's name in ctest holds the script's, not its bytes.
void PrintTo(const ShippedScript& script, std::ostream* out) {
    *out << script.name;
}

class KQPlayShippedScriptTest : public KQPlayWindowTest,
                                public ::testing::WithParamInterface<ShippedScript> {
protected:
    // The script, or its bounded prefix written into the test's folder.
    std::string ScriptToPlay() const {
        const std::string shipped = std::string(KQ_PLAY_SCRIPTS "/") + GetParam().name + ".play";
        if (GetParam().autoFrames == 0) {
            return shipped;
        }
        std::ifstream in(shipped);
        std::string prefix;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("auto", 0) == 0) {
                return dir.write("prefix.play",
                                 prefix + "auto " + std::to_string(GetParam().autoFrames) + "\n");
            }
            prefix += line + "\n";
        }
        ADD_FAILURE() << shipped << " has no auto line to bound";
        return shipped;
    }
};

// The script's name, '-' as '_'.
std::string ScriptTestName(const ::testing::TestParamInfo<ShippedScript>& script) {
    std::string name = script.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

TEST_P(KQPlayShippedScriptTest, TheWindowPrintsWhatHeadlessPrints) {
    const int autoFrames = GetParam().autoFrames;
    if (autoFrames == 0) {
        ExpectTheSameLines(ScriptToPlay());
    } else {
        ExpectTheSameLines(
            ScriptToPlay(), 1,
            "auto: the level did not end within " + std::to_string(autoFrames) + " frames");
    }
}

// The dev build plays level-1-auto, map-to-level and loop whole in the window in well over a
// minute each (76 s, 84 s and 107 s measured, more on a busy machine), so they are bounded;
// map-to-level and loop are the same up to their first auto, and the loop's bound plays more of its
// level.
INSTANTIATE_TEST_SUITE_P(Shipped, KQPlayShippedScriptTest,
                         ::testing::Values(ShippedScript{"guest-to-map", 0},
                                           ShippedScript{"level-1-drags", 0},
                                           ShippedScript{"level-1-auto", 600},
                                           ShippedScript{"map-to-level", 300},
                                           ShippedScript{"loop", 900}),
                         ScriptTestName);

}  // namespace
