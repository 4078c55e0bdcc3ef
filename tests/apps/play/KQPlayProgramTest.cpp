// kq_play as a program: the demo script from the splash to the world map, the same lines on
// every run, no request leaving the machine, refused scripts and passed frame limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::Lines;
using testing_support::ProgramRun;

// GoogleTest builds a new fixture for each test, so each one has a directory of its own. Scripts
// written with dir.write are named by bare file name in the arguments, because the program runs in
// that directory.
class KQPlayProgramTest : public ::testing::Test {
protected:
    // Runs the program in the directory with the arguments (quoted by the caller).
    ProgramRun Start(const std::string& arguments) const {
        return testing_support::RunProgram(KQ_PLAY_BINARY, arguments, dir);
    }

    testing_support::TempDir dir;
};

TEST_F(KQPlayProgramTest, GuestToMapGoesThroughLoginCloudsAndLoadingToTheWorldMap) {
    // KQ_PLAY_SCRIPTS has to be a string literal, since it is joined with its neighbours at
    // compile time. The single quotes keep a path with spaces in one argument.
    const ProgramRun run = Start("'" KQ_PLAY_SCRIPTS "/guest-to-map.play'");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 5u) << run.out;
    // The whole line is compared here, so a new or reordered field fails this check, while the
    // later steps only need their text somewhere in a line.
    EXPECT_EQ(lines.front(), "frame=1 scene=GameSplash state=0 dialogs=- clouds=0 waiting=0");
    const std::vector<std::string> expected = {
        "scene=GameLoginScene state=0 dialogs=Login.ccbi clouds=0",
        "scene=GameLoginScene state=3 dialogs=Login.ccbi clouds=1",
        "scene=GameLoadingScene state=3 dialogs=- clouds=1",
        "scene=GameScene state=1 dialogs=- clouds=1",
        "scene=GameScene state=1 dialogs=- clouds=0",
    };
    // Matches the steps as an ordered subsequence: next moves on only when a line holds the step
    // awaited, so other lines may lie between, and one line can meet only one step. The bound on
    // next stops the lookup once the last step is found.
    std::size_t next = 0;
    for (const std::string& line : lines) {
        if (next < expected.size() && line.find(expected[next]) != std::string::npos) {
            ++next;
        }
    }
    EXPECT_EQ(next, expected.size()) << run.out;
    EXPECT_NE(lines.back().find("scene=GameScene state=1"), std::string::npos) << run.out;
}

TEST_F(KQPlayProgramTest, EveryRequestFailsAtOnceWithoutReachingTheNetwork) {
    const ProgramRun run = Start("--verbose '" KQ_PLAY_SCRIPTS "/guest-to-map.play'");
    ASSERT_EQ(run.status, 0) << run.err;
    // This is libcurl's message for a failed name lookup, so finding it would mean that a request
    // had got as far as the resolver.
    EXPECT_EQ(run.err.find("Could not resolve host"), std::string::npos) << run.err;
    // The guest's analytics session start is one of them.
    EXPECT_NE(run.err.find("kq_play: no network, request "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("/ga/session_start/"), std::string::npos) << run.err;
}

TEST_F(KQPlayProgramTest, TwoRunsPrintTheSameLines) {
    // Both runs start in the same directory, so the second must print the same lines even with
    // whatever files the first left there.
    const ProgramRun first = Start("'" KQ_PLAY_SCRIPTS "/guest-to-map.play'");
    const ProgramRun second = Start("'" KQ_PLAY_SCRIPTS "/guest-to-map.play'");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(KQPlayProgramTest, TheLevelDragsScriptPlaysALevelTheSameOnEveryRun) {
    const ProgramRun first = Start("'" KQ_PLAY_SCRIPTS "/level-1-drags.play'");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const std::vector<std::string> lines = Lines(first.out);
    bool level = false;
    std::vector<std::string> board;
    for (const std::string& line : lines) {
        // Stays true once a frame line has shown the level. The field after the number is part of
        // the text, so that level=10 would not count as level 1.
        level = level || line.find(" level=1 pstate=") != std::string::npos;
        if (line.starts_with("board=")) {
            board.push_back(line);
        }
    }
    EXPECT_TRUE(level) << first.out;
    // Whole boards of eight squares a row.
    EXPECT_EQ(board.size() % 8, 0u) << first.out;
    for (const std::string& row : board) {
        // Eight squares are parted by seven spaces, as none follows "board=".
        EXPECT_EQ(std::count(row.begin(), row.end(), ' '), 7) << row;
    }
    // A board after each of the five drags, and the drags swap: some move changes the board.
    ASSERT_GE(board.size(), 5u * 8) << first.out;
    bool changed = false;
    for (std::size_t row = 8; row < board.size(); ++row) {
        changed = changed || board[row] != board[row - 8];
    }
    EXPECT_TRUE(changed) << first.out;
    const ProgramRun second = Start("'" KQ_PLAY_SCRIPTS "/level-1-drags.play'");
    EXPECT_EQ(first.out, second.out);
}

TEST_F(KQPlayProgramTest, DrawPrintsTheDrawListOfEachPrintedFrame) {
    dir.write("two.play", "wait 2\n");
    const ProgramRun run = Start("--draw two.play");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 2u) << run.out;
    EXPECT_TRUE(lines[0].starts_with("frame=1 ")) << run.out;
    EXPECT_TRUE(lines[1].starts_with("draw=")) << run.out;
    // Two frames are played, yet after the first line only draw lines may come, so the second
    // frame must not add a frame line of its own.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with("draw=")) << lines[i];
    }
}

TEST_F(KQPlayProgramTest, ALevelThatDoesNotStartFailsTheRunWithItsLine) {
    // The id lies within the parser's limit of 1000000, so the script is accepted and the failure
    // comes while it runs: status 1, not the 2 of a refused script.
    dir.write("level.play", "wait 1\nstart-level 999999\n");
    const ProgramRun run = Start("level.play");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2: start-level 999999: the level did not start"),
              std::string::npos)
        << run.err;
}

TEST_F(KQPlayProgramTest, ABadScriptLineFailsWithItsNumberBeforeAnythingRuns) {
    dir.write("bad.play", "# a comment\nwait 2\njump 3 4\n");
    const ProgramRun run = Start("bad.play");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("kq_play: bad.play: line 3: unknown command \"jump\""),
              std::string::npos)
        << run.err;
}

TEST_F(KQPlayProgramTest, APassedFrameLimitFailsTheRunWithItsLine) {
    dir.write("limit.play", "wait 1\nuntil dialog Missing.ccbi 5\n");
    // The script from standard input.
    const ProgramRun run = Start("- < limit.play");
    EXPECT_EQ(run.status, 1);
    // The frames spent waiting in vain for the dialog add no line to the one already printed.
    EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;
    EXPECT_NE(run.err.find("line 2: until dialog Missing.ccbi: not reached within 5 frames"),
              std::string::npos)
        << run.err;
}

TEST_F(KQPlayProgramTest, HelpAndBadArguments) {
    const ProgramRun help = Start("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("until scene NAME"), std::string::npos);
    // The size has the right shape but a width of zero. The complaint is about the size and not
    // about x.play, which was never written.
    const ProgramRun bad = Start("--size 0x10 x.play");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--size takes WIDTHxHEIGHT"), std::string::npos) << bad.err;
}

}  // namespace
