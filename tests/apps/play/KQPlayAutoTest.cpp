// kq_play's auto command: a demo level played by its hint's moves from its entrance to the
// level flow's result dialog, the same on every run; and the command's script form.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/play/PlayScript.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::Lines;
using testing_support::ProgramRun;

TEST(PlayScriptAutoTest, ReadsAutoWithAnOptionalLimitAndRefusesBadOnes) {
    std::string error;
    const auto commands = ParsePlayScript("auto\nauto 250\n", error);
    ASSERT_TRUE(commands.has_value()) << error;
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[0].kind, PlayCommand::Kind::Auto);
    EXPECT_EQ((*commands)[0].frames, 100000);
    EXPECT_EQ((*commands)[1].frames, 250);
    EXPECT_EQ((*commands)[1].line, 2);
    for (const char* bad : {"auto 0", "auto 1000001", "auto 5 6", "auto x"}) {
        EXPECT_FALSE(ParsePlayScript(bad, error).has_value()) << bad;
        EXPECT_EQ(error, "line 1: auto takes an optional frame limit of 1 to 1000000") << bad;
    }
}

class KQPlayAutoTest : public ::testing::Test {
protected:
    ProgramRun Start(const std::string& arguments) const {
        return testing_support::RunProgram(KQ_PLAY_BINARY, arguments, dir);
    }

    testing_support::TempDir dir;
};

// The value of the field in a frame line; "" when the line has none.
std::string Field(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t start = at + key.size();
    return line.substr(start, line.find(' ', start) - start);
}

TEST_F(KQPlayAutoTest, TheDemoLevelPlaysFromItsEntranceToTheResultDialogTheSameEachRun) {
    const ProgramRun first = Start("'" KQ_PLAY_SCRIPTS "/level-1-auto.play'");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const std::vector<std::string> lines = Lines(first.out);
    ASSERT_FALSE(lines.empty());

    // The presentation's states in the order they first show: the intro, the goal preview,
    // the first settling, moves, and the outro.
    std::vector<std::string> states;
    std::vector<std::string> goals;
    std::size_t boards = 0;
    for (const std::string& line : lines) {
        boards += line.starts_with("board=") ? 1 : 0;
        const std::string state = Field(line, "pstate");
        if (!state.empty() && (states.empty() || states.back() != state)) {
            states.push_back(state);
        }
        const std::string goal = Field(line, "goals");
        if (!goal.empty() && (goals.empty() || goals.back() != goal)) {
            goals.push_back(goal);
        }
    }
    ASSERT_GE(states.size(), 6u) << first.out;
    EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 3),
              (std::vector<std::string>{"3", "14", "5"}))
        << first.out;
    EXPECT_EQ(states.back(), "13") << first.out;
    // Level 1 wants 25 pieces of each of two kinds; the hint's moves collect them all.
    ASSERT_FALSE(goals.empty());
    EXPECT_EQ(goals.front(), "25,25") << first.out;
    EXPECT_EQ(goals.back(), "0,0") << first.out;
    EXPECT_GE(goals.size(), 3u) << first.out;
    // A board after each settled move: whole boards of eight rows.
    EXPECT_GE(boards, 8u * 5) << first.out;
    EXPECT_EQ(boards % 8, 0u) << first.out;

    // The level is over and the level flow shows the level complete dialog.
    const std::string& last = lines.back();
    EXPECT_EQ(Field(last, "dialogs"), "LevelSuccessLayer.ccbi") << last;
    EXPECT_EQ(Field(last, "pstate"), "") << last;

    const ProgramRun second = Start("'" KQ_PLAY_SCRIPTS "/level-1-auto.play'");
    EXPECT_EQ(first.out, second.out);
}

TEST_F(KQPlayAutoTest, AutoWithoutALevelEndsAtOnceAndAPassedLimitFailsWithItsLine) {
    dir.write("none.play", "wait 1\nauto 10\n");
    const ProgramRun none = Start("none.play");
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(Lines(none.out).size(), 1u) << none.out;

    dir.write("short.play",
              "until scene GameLoginScene 300\nuntil dialog Login.ccbi 60\nwait 30\n"
              "tap 160 140\nuntil scene GameScene 420\nstart-level 1\nauto 30\n");
    const ProgramRun limit = Start("short.play");
    EXPECT_EQ(limit.status, 1) << limit.out;
    EXPECT_NE(limit.err.find("line 7: auto: the level did not end within 30 frames"),
              std::string::npos)
        << limit.err;
}

}  // namespace
