// A level source, the readable JSON form that kq_levels converts and kq_levelstat plays:
// refused with a reason, or converted into a level file that loads back. A fault of the
// reader itself (an exception of the JSON library) escapes and is a finding.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "apps/levelsource/LevelSource.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LevelFiles.h"
#include "libQorSDK/core/internal/QorJsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value source;
    if (!ParseJsonText(fuzz_support::Bytes(data, size), source, false)) {
        return 0;
    }
    std::string error;
    const std::optional<std::string> bytes = LevelFileOfSource(source, error);
    if (!bytes) {
        if (error.empty()) {
            fuzz_support::Finding("a refused level source gives no reason");
        }
        return 0;
    }
    fuzz_support::LoadBinarySave(*bytes, "a level source that converted gives an unreadable file");
    return 0;
}
