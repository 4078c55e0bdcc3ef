// The JSON level form: KQLevelData::Load of a ".json" file (the header members) and
// KQLevelData::Parse of the whole form. A form that parses must survive its binary save.

#include <json/value.h>

#include <cstddef>
#include <cstdint>

#include "Classes/MatchKernel/Puzzle/KQLevelData.h"
#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/MemorySource.h"
#include "support/StringFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz_support::Bytes(data, size);
    testing_support::MemorySource source;
    source.add("level.json", text);
    KQLevelData header;
    LoadLevelDataFromFile(header, "level.json", &source);

    Json::Value form;
    if (!ParseJsonText(text, form, false)) {
        return 0;
    }
    KQLevelData level;
    level.Parse(form);
    testing_support::StringFile saved("saved.bin");
    level.SaveBinary(&saved);
    testing_support::StringFile reread("saved.bin", saved.bytes());
    KQLevelData again;
    if (!again.LoadBinary(&reread)) {
        fuzz_support::Finding("a JSON level form that parsed gives an unreadable binary save");
    }
    return 0;
}
