/*
 * Reports check context, errors and warnings to stderr and then to the log; only the error form
 * ends the process.
 */
#include "QorAssert.h"

#include <cstdlib>

#include "QorLog.h"

Assert& Assert::print_context(const char* file, int line) {
    std::cerr << file << ":" << line << std::endl;
    QorLog(0, "%s:%d", file, line);
    return *this;
}

void AbortWithError(const char* message) {
    std::cerr << "Error: " << message << std::endl;
    // Passed through %s, so a percent sign in the message stays plain text.
    QorLog(2, "%s", message);
    std::abort();
}

void WarnWithMessage(const char* message) {
    std::cerr << "Warning: " << message << std::endl;
    QorLog(1, "%s", message);
}
