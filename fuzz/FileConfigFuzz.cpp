// The data package's description ("game_data.json", KQFileConfig::LoadData), as stored in
// the writable folder and as the game server offers it.

#include <cstddef>
#include <cstdint>

#include "Classes/MatchKernel/Data/KQFileConfig.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KQFileConfig config;
    config.LoadData(data, static_cast<unsigned>(size));
    return 0;
}
