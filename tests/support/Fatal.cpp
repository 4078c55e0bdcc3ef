#include "Fatal.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace testing_support {

std::string LiteralPattern(const std::string& text) {
    // gtest's death-test regex on POSIX is an extended regular expression.
    static const std::string special = R"(\^$.|?*+()[]{})";
    std::string pattern;
    for (char c : text) {
        if (special.find(c) != std::string::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

void MergeStdoutIntoStderr() {
    std::cout.flush();
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

}  // namespace testing_support
