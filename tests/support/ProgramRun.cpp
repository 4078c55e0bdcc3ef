/*
 * Builds one shell command, reads its standard output through a pipe and collects standard error
 * from a file afterwards.
 */
#include "ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace testing_support {

ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                      const TempDir& dir) {
    const std::string command =
        "cd '" + dir.path().string() + "' && '" + program + "' " + arguments + " 2>stderr.txt";
    ProgramRun run{-1, "", ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        run.err = "cannot start: " + command;
        return run;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, n);
    }
    // The output is read to its end first, so the program cannot block on a full pipe; pclose then
    // waits for it, so stderr.txt is complete when read.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = dir.read("stderr.txt");
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // An empty line in the middle is kept: "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace testing_support
