#include "EngineFail.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void fail(const std::string& message) {
    // Straight to stderr: a log sink may belong to a test that is being torn down.
    std::fprintf(stderr, "engine: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
