// The scripts of kq_play (ParsePlayScript): a script is either refused with a line number,
// or every command it yields lies within the language's ranges, in line order.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/play/PlayScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto commands = ParsePlayScript(fuzz_support::Bytes(data, size), error);
    if (!commands) {
        // Searching back from position 0 can match only at the start, so an empty reason is a
        // finding too.
        if (error.rfind("line ", 0) != 0) {
            fuzz_support::Finding("a refusal without its line");
        }
        return 0;
    }
    int line = 0;
    for (const PlayCommand& command : *commands) {
        if (command.line <= line) {
            fuzz_support::Finding("commands out of line order");
        }
        line = command.line;
        for (const float coordinate : {command.x, command.y, command.x2, command.y2}) {
            // NaN compares false with any limit, so the range test alone would let it through. All
            // four values are checked for every kind, even one that touches nothing.
            if (!std::isfinite(coordinate) || std::fabs(coordinate) > 100000) {
                fuzz_support::Finding("a touch outside the coordinate range");
            }
        }
        const bool level = command.kind == PlayCommand::Kind::StartLevel ||
                           command.kind == PlayCommand::Kind::TapLevel;
        if (level && (command.level < 1 || command.level > 1000000)) {
            fuzz_support::Finding("a level id outside 1..1000000");
        }
        const bool counted = command.kind == PlayCommand::Kind::Wait ||
                             command.kind == PlayCommand::Kind::UntilScene ||
                             command.kind == PlayCommand::Kind::UntilDialog;
        // Zero frames is a finding for these three kinds; for other kinds the field is not
        // checked.
        if (counted && (command.frames < 1 || command.frames > 1000000)) {
            fuzz_support::Finding("a frame count outside 1..1000000");
        }
    }
    return 0;
}
