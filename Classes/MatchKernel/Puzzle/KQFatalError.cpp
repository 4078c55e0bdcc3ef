/*
 * Reports a fatal error, flushing stderr before the throw so the message precedes any handling.
 */
#include "KQFatalError.h"

#include <cstdio>
#include <stdexcept>

void KQThrowFatal(const char* file, int line, const std::string& message) {
    std::fprintf(stderr, "FATAL at %s:%d: %s\n", file, line, message.c_str());
    std::fflush(stderr);
    throw std::runtime_error(message);
}
