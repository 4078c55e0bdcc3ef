#include "Fatal.h"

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

}  // namespace testing_support
