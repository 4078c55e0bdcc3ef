#pragma once
// Runs one of the built programs through the shell in a folder and keeps what it printed,
// for the tests of the programs as their users run them.
//
//   const ProgramRun run = RunProgram(KQ_PLAY_BINARY, "'demo.play'", dir);
//   EXPECT_EQ(run.status, 0) << run.err;

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testing_support {

struct ProgramRun {
    int status;  // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// Runs the program in the folder with the arguments, which the caller quotes for the shell
// (redirections allowed); its standard error passes through the folder's "stderr.txt".
ProgramRun RunProgram(const std::string& program, const std::string& arguments, const TempDir& dir);

// The text's lines, without their line feeds.
std::vector<std::string> Lines(const std::string& text);

}  // namespace testing_support
