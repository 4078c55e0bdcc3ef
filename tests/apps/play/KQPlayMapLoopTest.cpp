// kq_play on the world map: a level's node tapped on the map, the pre-level dialog, the level
// played and the way back to the map (map-to-level.play), and the whole loop on to the next
// level's pre-level dialog (loop.play); each script the same on every run.

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "apps/play/PlayScript.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::Lines;
using testing_support::ProgramRun;

TEST(PlayScriptTapLevelTest, ReadsTapLevelAndRefusesBadOnes) {
    std::string error;
    const auto commands = ParsePlayScript("wait 1\ntap-level 12\n", error);
    ASSERT_TRUE(commands.has_value()) << error;
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[1].kind, PlayCommand::Kind::TapLevel);
    EXPECT_EQ((*commands)[1].level, 12);
    EXPECT_EQ((*commands)[1].line, 2);
    for (const char* bad :
         {"tap-level", "tap-level 0", "tap-level 1000001", "tap-level 1 2", "tap-level x"}) {
        EXPECT_FALSE(ParsePlayScript(bad, error).has_value()) << bad;
        EXPECT_EQ(error, "line 1: tap-level needs a level id of 1 to 1000000") << bad;
    }
}

ProgramRun RunPlay(const std::string& arguments, const testing_support::TempDir& dir) {
    return testing_support::RunProgram(KQ_PLAY_BINARY, arguments, dir);
}

// The script run twice at once, each run in a folder of its own.
std::pair<ProgramRun, ProgramRun> RunTwice(const std::string& script) {
    const std::string arguments = "'" KQ_PLAY_SCRIPTS "/" + script + "'";
    const testing_support::TempDir firstDir;
    const testing_support::TempDir secondDir;
    std::future<ProgramRun> second =
        std::async(std::launch::async, [&] { return RunPlay(arguments, secondDir); });
    ProgramRun first = RunPlay(arguments, firstDir);
    return {std::move(first), second.get()};
}

std::map<std::string, std::string> Fields(const std::string& line) {
    std::map<std::string, std::string> fields;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos) {
            fields[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
    return fields;
}

// Each frame line as its scene, view state, dialogs, the level played and the level the map
// walks the avatar to; a step for each change.
std::vector<std::string> Steps(const std::vector<std::string>& lines) {
    std::vector<std::string> steps;
    for (const std::string& line : lines) {
        if (!line.starts_with("frame=")) {
            continue;
        }
        std::map<std::string, std::string> fields = Fields(line);
        std::string step = fields["scene"] + " " + fields["state"] + " " + fields["dialogs"];
        step += fields.contains("level") ? " level=" + fields["level"] : "";
        step += fields.contains("walk") ? " walk=" + fields["walk"] : "";
        if (steps.empty() || steps.back() != step) {
            steps.push_back(step);
        }
    }
    return steps;
}

// A first start to the map: level 1 starts at once and is left by the back key, and the
// invitation to play with friends that the map opens is closed.
const std::vector<std::string> kFirstStartToMap = {
    "GameSplash 0 -",
    "GameLoginScene 0 Login.ccbi",
    "GameLoginScene 3 Login.ccbi",
    "GameLoadingScene 3 -",
    "GameScene 1 - level=1",
    "GameScene 1 KQConfirmLayer.ccbi level=1",
    "GameScene 1 - level=1",
    "GameScene 1 LevelFailLayer.ccbi",
    "GameScene 1 PlayWithFriends.ccbi",
    "GameScene 1 -",
};

std::vector<std::string> AfterFirstStart(std::vector<std::string> rest) {
    std::vector<std::string> steps = kFirstStartToMap;
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// The first frame line at or after the index that holds the text; lines.size() for none.
std::size_t Find(const std::vector<std::string>& lines, const std::string& text,
                 std::size_t from = 0) {
    for (std::size_t index = from; index < lines.size(); ++index) {
        if (lines[index].find(text) != std::string::npos) {
            return index;
        }
    }
    return lines.size();
}

int FrameOf(const std::string& line) {
    return std::stoi(Fields(line)["frame"]);
}

// The script run twice, which print the same lines, with the first start to the map and then
// the steps given; the first run's lines.
std::vector<std::string> PlayTwice(const std::string& script,
                                   const std::vector<std::string>& steps) {
    const auto [first, second] = RunTwice(script);
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_EQ(first.out, second.out) << "two runs differ";
    const std::vector<std::string> lines = Lines(first.out);
    EXPECT_EQ(Steps(lines), AfterFirstStart(steps)) << first.out;
    return lines;
}

TEST(KQPlayMapLoopTest, MapToLevelTapsALevelNodeAndPlaysTheLevelFromThePreLevelDialog) {
    const std::vector<std::string> lines =
        PlayTwice("map-to-level.play", {
                                           "GameScene 1 StartLevelLayer.ccbi",
                                           "GameScene 1 - level=1",
                                           "GameScene 1 LevelSuccessLayer.ccbi",
                                           "GameScene 1 -",
                                       });

    // Play starts the level on the next frame from its entrance; the hint's moves win it.
    const std::size_t dialog = Find(lines, "dialogs=StartLevelLayer.ccbi");
    ASSERT_LT(dialog + 1, lines.size());
    EXPECT_NE(lines[dialog + 1].find(" level=1 pstate=3 goals=25,25"), std::string::npos)
        << lines[dialog + 1];
    const std::size_t outro = Find(lines, " pstate=13 goals=0,0", dialog);
    EXPECT_LT(outro, lines.size());
    // Back on the map, no level on screen.
    EXPECT_EQ(Fields(lines.back())["dialogs"], "-") << lines.back();
    EXPECT_EQ(Fields(lines.back())["state"], "1") << lines.back();
    EXPECT_EQ(Fields(lines.back()).count("level"), 0u) << lines.back();
}

TEST(KQPlayMapLoopTest, TheLoopGoesFromTheMapThroughALevelAndNextToTheNextLevelsPreLevelDialog) {
    const std::vector<std::string> lines =
        PlayTwice("loop.play", {
                                   "GameScene 1 StartLevelLayer.ccbi",
                                   "GameScene 1 - level=1",
                                   "GameScene 1 LevelSuccessLayer.ccbi",
                                   "GameScene 1 - walk=2",
                                   "GameScene 1 StartLevelLayer.ccbi",
                                   "GameScene 1 - level=2",
                               });

    // Next leaves the dialog for the map, which walks the avatar on for 5.5 s (2 s of wait, 1 s
    // of walking, 2.5 s at the new level) and then opens level 2's pre-level dialog, whose Play
    // starts level 2.
    const std::size_t walk = Find(lines, " walk=2");
    const std::size_t dialog = Find(lines, "dialogs=StartLevelLayer.ccbi", walk);
    ASSERT_LT(dialog + 1, lines.size());
    EXPECT_NEAR(FrameOf(lines[dialog]) - FrameOf(lines[walk]), 330, 1);
    EXPECT_NE(lines[dialog + 1].find(" level=2 pstate=3 goals=30,30"), std::string::npos)
        << lines[dialog + 1];
}

TEST(KQPlayMapLoopTest, TapLevelWithoutAMapFailsWithItsLine) {
    const testing_support::TempDir dir;
    dir.write("early.play", "wait 1\ntap-level 1\n");
    const ProgramRun run = RunPlay("early.play", dir);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.err.find("line 2: tap-level 1: the world map shows no node for the level"),
              std::string::npos)
        << run.err;
}

}  // namespace
