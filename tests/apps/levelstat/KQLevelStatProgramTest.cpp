// kq_levelstat (KQ_LEVELSTAT_BINARY) run on fixture level files: its exit status, table, CSV
// and JSON, and its refusal of bad arguments.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/file/QorNativeFile.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Runtime/LevelRuntimeFixture.h"
#include "support/TempDir.h"

namespace {

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class KQLevelStatProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        KQLevelData data = testing_support::PlainLevel(8);
        data.m_iInitMoveCount = 6;
        WriteLevel(data, "plain.bin");
        data.m_iMode = 1;
        data.m_iSeconds = 60;
        WriteLevel(data, "timed.bin");
    }

    void WriteLevel(const KQLevelData& data, const std::string& name) const {
        QorNativeFile file;
        ASSERT_TRUE(file.Open(dir.file(name).c_str(), "wb"));
        ASSERT_TRUE(data.SaveBinary(&file));
    }

    // Runs the program in the directory with the arguments (quoted by the caller).
    ProgramRun Start(const std::string& arguments) const {
        const std::string command = "cd '" + dir.path().string() +
                                    "' && '" KQ_LEVELSTAT_BINARY "' " + arguments + " 2>stderr.txt";
        ProgramRun run{-1, "", ""};
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            run.out.append(buffer, n);
        }
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = dir.read("stderr.txt");
        return run;
    }

    testing_support::TempDir dir;
};

TEST_F(KQLevelStatProgramTest, PrintsTheTableAndWritesCsvAndJson) {
    const ProgramRun run =
        Start("--plays 4 --seed 5 --threads 2 --csv out.csv --json out.json plain.bin timed.bin");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0], "seed 5, 4 plays per level, 2 threads");
    EXPECT_EQ(
        lines[1].rfind("level      plays     0*     1*     2*     3*    win%  moves  seconds", 0),
        0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind("plain.bin      4 ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "timed.bin error: not played: time mode or no moves");
    // Not a terminal: one progress line per level played.
    EXPECT_NE(run.err.find("[1/2] plain.bin: 4 plays in "), std::string::npos) << run.err;

    Json::Value json;
    ASSERT_TRUE(ParseJsonText(dir.read("out.json"), json, false));
    EXPECT_EQ(json["seed"].asUInt64(), 5u);
    EXPECT_EQ(json["plays"].asInt(), 4);
    const Json::Value& plain = json["levels"][0];
    EXPECT_EQ(plain["level"].asString(), "plain.bin");
    int total = 0;
    for (const Json::Value& count : plain["stars"]) {
        total += count.asInt();
    }
    EXPECT_EQ(total, 4);
    EXPECT_EQ(plain["win_rate"].asDouble() * 4, 4 - plain["stars"][0].asInt());
    EXPECT_GE(plain["mean_moves_used"].asDouble(), 1.0);
    EXPECT_LE(plain["mean_moves_used"].asDouble(), 6.0);
    EXPECT_EQ(json["levels"][1]["error"].asString(), "not played: time mode or no moves");

    const std::vector<std::string> csv = Lines(dir.read("out.csv"));
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[0],
              "level,plays,stars0,stars1,stars2,stars3,win_rate,mean_moves_used,seconds,error");
    EXPECT_EQ(csv[1].rfind("plain.bin,4," + std::to_string(plain["stars"][0].asInt()) + ",", 0), 0u)
        << csv[1];
    EXPECT_EQ(csv[2], "timed.bin,0,0,0,0,0,0.0000,,0.000,not played: time mode or no moves");
}

TEST_F(KQLevelStatProgramTest, WithoutFilesItPlaysTheDemoWorldThenTheDemoEventLevels) {
    const ProgramRun run = Start("--plays 2 --seed 3 --threads 2");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[2].rfind("levels/level_001.bin      2 ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[lines.size() - 2].rfind("levels/week_1.bin         2 ", 0), 0u)
        << lines[lines.size() - 2];
    EXPECT_EQ(lines.back().rfind("levels/balloon_1.bin      2 ", 0), 0u) << lines.back();
}

TEST_F(KQLevelStatProgramTest, TheSameSeedGivesTheSameFiguresOnAnyThreadCount) {
    ASSERT_EQ(Start("--plays 6 --seed 9 --threads 1 --json one.json plain.bin").status, 0);
    ASSERT_EQ(Start("--plays 6 --seed 9 --threads 3 --json three.json plain.bin").status, 0);
    Json::Value one;
    Json::Value three;
    ASSERT_TRUE(ParseJsonText(dir.read("one.json"), one, false));
    ASSERT_TRUE(ParseJsonText(dir.read("three.json"), three, false));
    for (const char* key : {"stars", "win_rate", "mean_moves_used"}) {
        EXPECT_EQ(one["levels"][0][key], three["levels"][0][key]) << key;
    }
}

TEST_F(KQLevelStatProgramTest, AFileThatDoesNotLoadIsAnErrorRowAndExitsOne) {
    dir.write("junk.bin", "not a level");
    const ProgramRun run = Start("--plays 1 missing.bin junk.bin");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("missing.bin error: cannot open the file"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("junk.bin    error: not played: wrong file format"), std::string::npos)
        << run.out;
}

TEST_F(KQLevelStatProgramTest, BadLevelsAreListedAsNotPlayedAndTheOthersArePlayed) {
    KQLevelData data = testing_support::PlainLevel(8);
    data.m_iInitMoveCount = 6;
    data.SyncTargetToLevelData(1, 0, false);
    WriteLevel(data, "no-targets.bin");
    data = testing_support::PlainLevel(8);
    for (KQOBJECT_TYPE type = 1; type <= 4; ++type) {
        data.m_ObjGenProb.SetProbOfType(type, false, 0);
    }
    WriteLevel(data, "no-weights.bin");
    dir.write("short.bin", dir.read("plain.bin").substr(0, 40));
    // An obstacle level's file is of game type 3: it is played like the others.
    data = testing_support::PlainLevel(8);
    data.m_iInitMoveCount = 6;
    data.m_iGameType = KQLEVEL_TYPE_OBSTACLE;
    WriteLevel(data, "obstacle.bin");

    const ProgramRun run = Start(
        "--plays 3 --seed 2 no-targets.bin plain.bin short.bin no-weights.bin obstacle.bin");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 7u) << run.out;
    EXPECT_EQ(lines[2], "no-targets.bin error: not played: no targets: nothing to collect");
    EXPECT_EQ(lines[3].rfind("plain.bin           3 ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("short.bin      error: not played: ", 0), 0u) << lines[4];
    EXPECT_EQ(lines[5],
              "no-weights.bin error: not played: every generation weight is 0: no piece can be "
              "generated");
    EXPECT_EQ(lines[6].rfind("obstacle.bin        3 ", 0), 0u) << lines[6];
    // The reasons are logged on stderr, nothing fatal anywhere.
    EXPECT_NE(run.err.find("Failed to load level file no-targets.bin"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("FATAL"), std::string::npos);
    EXPECT_EQ(run.err.find("FATAL"), std::string::npos);
}

TEST_F(KQLevelStatProgramTest, AFolderPlaysItsLevelFilesInNameOrder) {
    dir.write("levels/b-short.bin", dir.read("plain.bin").substr(0, 40));
    dir.write("levels/a-plain.bin", dir.read("plain.bin"));
    dir.write("levels/notes.txt", "not a level");

    const ProgramRun run = Start("--plays 2 --seed 3 levels");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[2].rfind("levels/a-plain.bin      2 ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("levels/b-short.bin error: not played: ", 0), 0u)
        << lines[3];
}

TEST_F(KQLevelStatProgramTest, BadArgumentsExitTwoWithTheReasonAndHelpListsTheOptions) {
    for (const char* arguments : {"--plays x plain.bin", "--threads 0", "--fast", "--csv"}) {
        const ProgramRun run = Start(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err.rfind("kq_levelstat: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Try 'kq_levelstat --help'."), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << arguments;
    }
    const ProgramRun help = Start("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: kq_levelstat [options] [level-file or folder ...]", 0), 0u);
}

}  // namespace
