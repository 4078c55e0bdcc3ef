// kq_levelstat (KQ_LEVELSTAT_BINARY) run on fixture level files: its exit status, table, CSV
// and JSON, its refusal of bad arguments, of levels that do not come to an end and of output
// it cannot write, and what it keeps when it is interrupted.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/file/QorNativeFile.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/ProgramRun.h"
#include "support/Runtime/LevelRuntimeFixture.h"
#include "support/TempDir.h"

namespace {

using testing_support::Lines;
using testing_support::ProgramRun;

// SetUp() stores two level files that many tests name, WriteLevel() adds others, and Start() runs
// the program in dir, so that all names in the arguments and in the output are relative to it. The
// table on stdout begins with a seed line and a heading, which is why the tests read the first
// level from lines[2] and expect two lines more than there are levels.
class KQLevelStatProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        KQLevelData data = testing_support::PlainLevel(8);
        data.m_iInitMoveCount = 6;
        // plain.bin is saved before the mode changes. timed.bin is the same level with the same 6
        // moves, so the mode is what keeps it from being played.
        WriteLevel(data, "plain.bin");
        data.m_iMode = 1;
        data.m_iSeconds = 60;
        WriteLevel(data, "timed.bin");
    }

    // A failed ASSERT here leaves only this helper; the test goes on and then meets a missing or
    // partial file.
    void WriteLevel(const KQLevelData& data, const std::string& name) const {
        QorNativeFile file;
        ASSERT_TRUE(file.Open(dir.file(name).c_str(), "wb"));
        ASSERT_TRUE(data.SaveBinary(&file));
    }

    // Runs the program in the directory with the arguments (quoted by the caller).
    ProgramRun Start(const std::string& arguments) const {
        // The text reaches the program through a shell, which lets a test put a redirection into
        // it.
        return testing_support::RunProgram(KQ_LEVELSTAT_BINARY, arguments, dir);
    }

    // A row's figures: the words after the level's name but the last, the seconds, which vary.
    static std::vector<std::string> Figures(const std::string& row) {
        std::istringstream words(row);
        std::vector<std::string> figures;
        for (std::string word; words >> word;) {
            figures.push_back(word);
        }
        // Drops the first and the last word, so a row needs at least two words and a level name
        // without spaces. "a.bin 4 1 3 0.2" gives 4, 1, 3.
        return std::vector<std::string>(figures.begin() + 1, figures.end() - 1);
    }

    testing_support::TempDir dir;
};

TEST_F(KQLevelStatProgramTest, PrintsTheTableAndWritesCsvAndJson) {
    const ProgramRun run =
        Start("--plays 4 --seed 5 --threads 2 --csv out.csv --json out.json plain.bin timed.bin");
    // The status is 0 although timed.bin was not played: a level in time mode is skipped with a
    // reason and does not make the run fail, unlike a level that cannot be loaded.
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0], "seed 5, 4 plays per level, 2 threads");
    EXPECT_EQ(
        lines[1].rfind("level      plays     0*     1*     2*     3*    win%  moves  seconds", 0),
        0u)
        << lines[1];
    // The prefix ends after the play count because the figures that follow depend on the plays.
    // The count is padded to the width of its column, so the spaces are part of the check.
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
    // Each play lands in exactly one of the star counts, so they add up to the 4 plays.
    EXPECT_EQ(total, 4);
    // Every play with at least one star is a win. With 4 plays the rate is a multiple of 0.25,
    // which a double holds exactly, so the two sides can be compared without a tolerance.
    EXPECT_EQ(plain["win_rate"].asDouble() * 4, 4 - plain["stars"][0].asInt());
    EXPECT_GE(plain["mean_moves_used"].asDouble(), 1.0);
    // The level has 6 moves, so the mean cannot be higher.
    EXPECT_LE(plain["mean_moves_used"].asDouble(), 6.0);
    EXPECT_EQ(json["levels"][1]["error"].asString(), "not played: time mode or no moves");

    const std::vector<std::string> csv = Lines(dir.read("out.csv"));
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[0],
              "level,plays,stars0,stars1,stars2,stars3,win_rate,mean_moves_used,seconds,error");
    // The third field is the count of plays without a star and must agree with the JSON of the
    // same run.
    EXPECT_EQ(csv[1].rfind("plain.bin,4," + std::to_string(plain["stars"][0].asInt()) + ",", 0), 0u)
        << csv[1];
    // A level that was not played keeps all ten fields. Its mean of moves is empty and not 0, as
    // there is no play to take a mean of.
    EXPECT_EQ(csv[2], "timed.bin,0,0,0,0,0,0.0000,,0.000,not played: time mode or no moves");
}

TEST_F(KQLevelStatProgramTest, WithoutFilesItPlaysTheDemoWorldThenTheDemoEventLevels) {
    const ProgramRun run = Start("--plays 2 --seed 3 --threads 2");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Two lines stand before the levels, and three levels are named below: the first of the world
    // and the two event levels at the end.
    ASSERT_GE(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[2].rfind("levels/level_001.bin      2 ", 0), 0u) << lines[2];
    // The event levels are looked up from the end, so the test does not depend on how many world
    // levels come before them.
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
    // The seconds are left out, since they differ from run to run. The three figures must not
    // depend on how the 6 plays are shared among the threads.
    for (const char* key : {"stars", "win_rate", "mean_moves_used"}) {
        EXPECT_EQ(one["levels"][0][key], three["levels"][0][key]) << key;
    }
}

TEST_F(KQLevelStatProgramTest, AFileThatDoesNotLoadIsAnErrorRowAndExitsOne) {
    dir.write("junk.bin", "not a level");
    // Two bad files show that the first one does not end the run: both get a row, and the status
    // is 1 only at the end.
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
    // A count of 0 takes away the target of type 1, which leaves this level without any.
    data.SyncTargetToLevelData(1, 0, false);
    WriteLevel(data, "no-targets.bin");
    data = testing_support::PlainLevel(8);
    // Setting types 1 to 4 to 0 leaves no weight above 0, as the reason expected below confirms.
    for (KQOBJECT_TYPE type = 1; type <= 4; ++type) {
        data.m_ObjGenProb.SetProbOfType(type, false, 0);
    }
    WriteLevel(data, "no-weights.bin");
    // The first 40 bytes are those of a good level, so the load begins well and fails on the
    // missing rest.
    dir.write("short.bin", dir.read("plain.bin").substr(0, 40));
    // An obstacle level's file is of game type 3: it is played like the others.
    data = testing_support::PlainLevel(8);
    data.m_iInitMoveCount = 6;
    data.m_iGameType = KQLEVEL_TYPE_OBSTACLE;
    WriteLevel(data, "obstacle.bin");

    // The good levels stand among the bad ones, so the test also shows that a refused level does
    // not disturb the one after it.
    const ProgramRun run =
        Start("--plays 3 --seed 2 no-targets.bin plain.bin short.bin no-weights.bin obstacle.bin");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Two heading lines and five levels, in the order of the arguments.
    ASSERT_EQ(lines.size(), 7u) << run.out;
    EXPECT_EQ(lines[2], "no-targets.bin error: not played: no targets: nothing to collect");
    EXPECT_EQ(lines[3].rfind("plain.bin           3 ", 0), 0u) << lines[3];
    // Only the start of the row is compared, as the reason after it depends on where the cut
    // falls.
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
    // The later name is written first, so the order of the rows cannot come from the order in
    // which the files were made.
    dir.write("levels/b-short.bin", dir.read("plain.bin").substr(0, 40));
    dir.write("levels/a-plain.bin", dir.read("plain.bin"));
    dir.write("levels/notes.txt", "not a level");

    const ProgramRun run = Start("--plays 2 --seed 3 levels");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Two headings and two levels: the text file in the folder is passed over without a row.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[2].rfind("levels/a-plain.bin      2 ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("levels/b-short.bin error: not played: ", 0), 0u) << lines[3];
}

TEST_F(KQLevelStatProgramTest, BadArgumentsExitTwoWithTheReasonAndHelpListsTheOptions) {
    // In turn: a value that is no number, a thread count below 1, an unknown option, and an option
    // without its value. They give the status 2, which keeps them apart from levels that fail,
    // where it is 1.
    for (const char* arguments : {"--plays x plain.bin", "--threads 0", "--fast", "--csv"}) {
        const ProgramRun run = Start(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err.rfind("kq_levelstat: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Try 'kq_levelstat --help'."), std::string::npos) << run.err;
        // Nothing may reach stdout, so a caller that reads the table does not take a message for a
        // row.
        EXPECT_TRUE(run.out.empty()) << arguments;
    }
    const ProgramRun help = Start("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: kq_levelstat [options] [level-file or folder ...]", 0), 0u);
}

TEST_F(KQLevelStatProgramTest, ALevelSourcePlaysAsTheLevelFileItIsConvertedTo) {
    // The demo level's source, and the file the build converted it to.
    for (const char* folder : {"source", "file"}) {
        std::filesystem::create_directories(dir.file(folder));
    }
    std::filesystem::copy_file(KQ_DEMO_LEVEL_SOURCES "/level_005.json",
                               dir.file("source/level_005.json"));
    std::filesystem::copy_file(KQ_DEMO_LEVEL_FILES "/level_005.bin",
                               dir.file("file/level_005.bin"));
    // Seed, plays and threads must be the same in both runs, or the figures could differ for
    // reasons other than the level.
    const ProgramRun source = Start("--plays 12 --seed 8 --threads 3 source/level_005.json");
    const ProgramRun file = Start("--plays 12 --seed 8 --threads 3 file/level_005.bin");
    ASSERT_EQ(source.status, 0) << source.out << source.err;
    ASSERT_EQ(file.status, 0) << file.out << file.err;
    const std::vector<std::string> fromSource = Lines(source.out);
    const std::vector<std::string> fromFile = Lines(file.out);
    ASSERT_EQ(fromSource.size(), 3u) << source.out;
    ASSERT_EQ(fromFile.size(), 3u) << file.out;
    EXPECT_EQ(fromSource[2].rfind("source/level_005.json     12 ", 0), 0u) << fromSource[2];
    // The same plays: the same figures under each name.
    EXPECT_EQ(Figures(fromSource[2]), Figures(fromFile[2]));
}

TEST_F(KQLevelStatProgramTest, ALevelSourceOfTheWrongShapeIsAnErrorRowNamingTheMember) {
    dir.write("bad.json", R"({"gameType": 0, "moves": 9, "weights": {"1": 1},
        "targets": [{"type": 1, "count": 2}, "1 2"], "board": ["0g"]})");
    const ProgramRun run = Start("--plays 1 plain.bin bad.json");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    // The short name is padded to the nine characters of "plain.bin", which is where the second
    // space comes from.
    EXPECT_EQ(lines[3], "bad.json  error: not played: targets[1] must be an object");
    EXPECT_NE(run.err.find("Failed to load level source bad.json: targets[1] must be an object"),
              std::string::npos)
        << run.err;
}

TEST_F(KQLevelStatProgramTest, AWrongFieldOfTheJsonLevelFormIsAnErrorRowNamingIt) {
    // This is another JSON form than that of the level sources above, with "cells" and
    // "initMoveCount" in place of "board" and "moves". A number written as text is refused and not
    // converted.
    dir.write("moves-text.json", R"({"initMoveCount": "30", "cells": [{"type": 1}]})");
    const ProgramRun run = Start("--plays 1 moves-text.json");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("moves-text.json error: not played: initMoveCount must be a whole "
                           "number from 0, not \"30\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("KQLevelData::LoadJson: moves-text.json: initMoveCount"),
              std::string::npos)
        << run.err;
}

TEST_F(KQLevelStatProgramTest, LevelsThatDoNotSettleOrDoNotEndAreErrorRowsNamedInTheirLog) {
    WriteLevel(testing_support::LevelsThatNeverRest(3).front().second, "restless.bin");
    KQLevelData endless = testing_support::PlainLevel(3);
    // A million moves are far more than the 10000 turns at which a play is given up, so the limit
    // ends the play and not the level.
    endless.m_iInitMoveCount = 1000000;
    WriteLevel(endless, "endless.bin");

    const ProgramRun run =
        Start("--plays 3 --threads 1 --seed 1 restless.bin endless.bin plain.bin");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    // Three plays are asked for, yet the row names play 0: after one failure no figures are given
    // for the level.
    EXPECT_EQ(lines[2], "restless.bin error: play 0: the board did not come to rest");
    EXPECT_EQ(lines[3], "endless.bin  error: play 0: the play did not end after 10000 turns");
    EXPECT_EQ(lines[4].rfind("plain.bin         3 ", 0), 0u) << lines[4];
    // The first failed play stops the level: one line each, naming it.
    EXPECT_NE(run.err.find("restless.bin: Stablize:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("endless.bin: Calc, the play has not ended after 10000 turns"),
              std::string::npos)
        << run.err;
}

TEST_F(KQLevelStatProgramTest, NoLevelToPlayIsAnError) {
    std::filesystem::create_directories(dir.file("empty"));
    const ProgramRun run = Start("empty");
    // The arguments are well formed but lead to nothing, so the status is 1 and not the 2 of a
    // wrong argument.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(run.err, "kq_levelstat: no level to play (a folder holds no .bin or .json file)\n");
}

TEST_F(KQLevelStatProgramTest, ATreeWithoutEventArchivesPlaysItsWorldLevels) {
    // Works on a copy, because the next lines delete archives that other tests need in the shared
    // tree.
    std::filesystem::copy(KQ_DEMO_ASSET_ROOT, dir.file("tree"),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir.file("tree/origin/week_event.zip"));
    std::filesystem::remove(dir.file("tree/origin/balloon_event.zip"));
    const ProgramRun run = Start("--plays 1 --seed 3 --assets tree");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // The world's levels but the obstacle row.
    ASSERT_EQ(lines.size(), 25u) << run.out;
    EXPECT_EQ(lines[2].rfind("levels/level_001.bin      1 ", 0), 0u) << lines[2];
    EXPECT_EQ(lines.back().rfind("levels/level_024.bin      1 ", 0), 0u) << lines.back();
    for (const char* archive : {"week_event.zip", "balloon_event.zip"}) {
        // A missing archive is reported but does not fail the run, whose status is 0 above.
        EXPECT_NE(run.err.find("kq_levelstat: tree has no event archive " + std::string(archive) +
                               ": its event levels are skipped"),
                  std::string::npos)
            << run.err;
    }
}

TEST_F(KQLevelStatProgramTest, AFileThatCannotBeWrittenIsNamedAndExitsOne) {
    for (const char* option : {"--csv", "--json"}) {
        SCOPED_TRACE(option);
        // Every write to /dev/full fails with "No space left on device", which gives a write error
        // without filling a disk.
        const ProgramRun run = Start("--plays 1 " + std::string(option) + " /dev/full plain.bin");
        EXPECT_EQ(run.status, 1) << run.err;
        // The heading lines and the level's row are still printed, so a file that cannot be
        // written does not cost the user the table.
        EXPECT_EQ(Lines(run.out).size(), 3u) << run.out;
        EXPECT_NE(run.err.find("kq_levelstat: cannot write /dev/full: No space left on device"),
                  std::string::npos)
            << run.err;
    }
    const ProgramRun missing = Start("--plays 1 --csv no/such/folder/out.csv plain.bin");
    EXPECT_EQ(missing.status, 1);
    // The text after the colon is the system's reason and is left open here.
    EXPECT_NE(missing.err.find("kq_levelstat: cannot write no/such/folder/out.csv: "),
              std::string::npos)
        << missing.err;

    // The redirection is part of the argument text, so the shell sends the table itself to the
    // full device.
    const ProgramRun table = Start("--plays 1 plain.bin >/dev/full");
    EXPECT_EQ(table.status, 1);
    EXPECT_NE(table.err.find("kq_levelstat: cannot write the table to stdout"), std::string::npos)
        << table.err;
}

TEST_F(KQLevelStatProgramTest, AStopSignalKeepsTheFinishedRowsMarkedIncomplete) {
    KQLevelData slow = testing_support::PlainLevel(8);
    // 5000 moves stay below the limit of 10000 turns, so the level is not given up as endless,
    // while 40 plays of it last long enough for the signal to arrive during them.
    slow.m_iInitMoveCount = 5000;
    WriteLevel(slow, "slow.bin");
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // Old contents in both files let the checks below show that an interrupted run still
        // replaces them.
        dir.write("out.csv", "an older table\n");
        dir.write("out.json", "{}");
        // Without this, the second pass would find the rows of the first one and send its signal
        // before the program has played anything.
        std::filesystem::remove(dir.file("stdout.txt"));
        // The test needs the process id of the program while it is running, so it forks by itself;
        // Start() returns only a finished run.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (chdir(dir.path().c_str()) != 0) {
                // _exit leaves the child without running the exit handlers or flushing the output
                // buffers it shares in copy with the test. The codes 99 and 98 tell a failed chdir
                // from a failed execl, and neither is the 130 expected below.
                _exit(99);
            }
            const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            // Replaces the child, so the process id is that of the program and the signal goes to
            // it directly. execl returns only when it fails. The list needs a null of pointer type
            // at its end, hence the cast.
            execl(KQ_LEVELSTAT_BINARY, KQ_LEVELSTAT_BINARY, "--plays", "40", "--seed", "2",
                  "--threads", "2", "--csv", "out.csv", "--json", "out.json", "plain.bin",
                  "slow.bin", "plain.bin", static_cast<char*>(nullptr));
            _exit(98);
        }
        // The first level's row is on stdout once it is done; the slow level is being played.
        for (int i = 0; i < 6000 && Lines(dir.read("stdout.txt")).size() < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The program must end by its own exit and not be killed by the signal, or it could not
        // have written the files.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        // 130 is 128 + 2, the usual status after SIGINT; the program gives the same for SIGTERM.
        EXPECT_EQ(WEXITSTATUS(status), 130) << dir.read("stderr.txt");

        const std::string what = signal == SIGINT ? "interrupted by SIGINT" : "stopped by SIGTERM";
        const std::vector<std::string> out = Lines(dir.read("stdout.txt"));
        // The two headings, the finished row and the closing line. The slow level gets no row, not
        // even for the plays it had completed.
        ASSERT_EQ(out.size(), 4u) << dir.read("stdout.txt");
        EXPECT_EQ(out[2].rfind("plain.bin     40 ", 0), 0u) << out[2];
        EXPECT_EQ(out[3], "incomplete: " + what + " after 1 of 3 levels");

        const std::vector<std::string> csv = Lines(dir.read("out.csv"));
        ASSERT_EQ(csv.size(), 3u) << dir.read("out.csv");
        EXPECT_EQ(csv[1].rfind("plain.bin,40,", 0), 0u) << csv[1];
        // The mark has the ten fields of an ordinary row with the reason in the error column, so a
        // reader of the CSV needs no special case to split it.
        EXPECT_EQ(csv[2], "(incomplete),0,0,0,0,0,0.0000,,0.000," + what + " after 1 of 3 levels");
        Json::Value json;
        ASSERT_TRUE(ParseJsonText(dir.read("out.json"), json, false));
        // In JSON the mark is a member of its own, so "levels" holds just the one finished level.
        EXPECT_EQ(json["levels"].size(), 1u);
        EXPECT_EQ(json["incomplete"].asString(), what + " after 1 of 3 levels");
        // Each file was written whole and moved into place: nothing is left beside it.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
        }
    }
}

}  // namespace
