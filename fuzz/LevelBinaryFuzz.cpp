// The binary level file (KQLevelData::Load of a ".bin" file through a memory file, as the
// level tables read it). A file that loads must save and load again to the same bytes.

#include <cstddef>
#include <cstdint>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LevelFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KQLevelData level;
    if (!fuzz_support::LoadLevelFile("level.bin", fuzz_support::Bytes(data, size), level)) {
        return 0;
    }
    const std::string saved = fuzz_support::BinarySave(level);
    const KQLevelData again = fuzz_support::LoadBinarySave(
        saved, "a level that loaded does not load from its own binary save");
    if (fuzz_support::BinarySave(again) != saved) {
        fuzz_support::Finding("a level's binary save changes when loaded and saved again");
    }
    return 0;
}
