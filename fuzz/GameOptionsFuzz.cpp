// Launch arguments as the platform hands them to the launch-option parser, separated by NUL
// bytes; every reader then answers from what the parser took.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/GameOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::QuietLogs();
    const std::string input = fuzz_support::Bytes(data, size);
    std::vector<std::string> arguments;
    // The bound is inclusive, so empty input gives one empty argument and a trailing NUL adds an
    // empty last one. For "a", NUL, "b" (size 3), start goes 0, 2, 4 and the arguments are "a" and
    // "b".
    for (std::size_t start = 0; start <= input.size();) {
        // With no NUL left, find returns npos, the largest value, and min turns it into the
        // input's end.
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    GameOptions options;
    options.Parse(arguments);
    if (!std::isfinite(options.GetScreenShotYOffset())) {
        fuzz_support::Finding("a screenshot offset that is not finite was taken");
    }
    // Test mode must be on exactly when the option is present, and it must imply automatic mode.
    if (options.IsAutoTestMode() != options.HasValue("autotest") ||
        (options.IsAutoTestMode() && !options.IsAutoMode())) {
        fuzz_support::Finding("automatic test mode disagrees with its option");
    }
    options.GetAutoTestType();
    options.GetAIType();
    options.GetLevelDifficulty();
    options.GetScreenShotFrom();
    options.GetScreenShotTo();
    options.GetOpenToLevelId();
    options.GetNoAd();
    options.IsPaidUser();
    options.GetValue("level");
    return 0;
}
