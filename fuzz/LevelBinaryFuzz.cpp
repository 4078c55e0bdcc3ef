// The binary level file (KQLevelData::Load of a ".bin" file through a memory file, as the
// level tables read it). A file that loads must save and load again to the same bytes.

#include <cstddef>
#include <cstdint>

#include "Classes/MatchKernel/Puzzle/KQLevelData.h"
#include "fuzz/FuzzSupport.h"
#include "support/MemorySource.h"
#include "support/StringFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::MemorySource source;
    source.add("level.bin", fuzz_support::Bytes(data, size));
    KQLevelData level;
    if (!LoadLevelDataFromFile(level, "level.bin", &source)) {
        return 0;
    }
    testing_support::StringFile saved("saved.bin");
    level.SaveBinary(&saved);
    testing_support::StringFile reread("saved.bin", saved.bytes());
    KQLevelData again;
    if (!again.LoadBinary(&reread)) {
        fuzz_support::Finding("a level that loaded does not load from its own binary save");
    }
    testing_support::StringFile resaved("resaved.bin");
    again.SaveBinary(&resaved);
    if (resaved.bytes() != saved.bytes()) {
        fuzz_support::Finding("a level's binary save changes when loaded and saved again");
    }
    return 0;
}
