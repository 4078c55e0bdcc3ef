// The JSON level form: KQLevelData::Load of a ".json" file (the header members) and
// KQLevelData::Parse of the whole form. A form that parses must survive its binary save.

#include <json/value.h>

#include <cstddef>
#include <cstdint>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LevelFiles.h"
#include "libQorSDK/core/internal/QorJsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz_support::Bytes(data, size);
    KQLevelData header;
    fuzz_support::LoadLevelFile("level.json", text, header);

    Json::Value form;
    if (!ParseJsonText(text, form, false)) {
        return 0;
    }
    KQLevelData level;
    level.Parse(form);
    fuzz_support::LoadBinarySave(fuzz_support::BinarySave(level),
                                 "a JSON level form that parsed gives an unreadable binary save");
    return 0;
}
