// The data package in the writable folder (KQZIPFileMgr over "game_data.zip"): opened at
// start, then its entries read as the game reads them (tables, key and value files, a level).

#include <cstddef>
#include <cstdint>

#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQKeyValueFile.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    fuzz_support::InstallPackage(fuzz_support::Bytes(data, size));
    KQZIPFileMgr* package = KQZIPFileMgr::GetInstance();
    for (const char* entry : {"tables/level_table.json", "tables/item.json", "levels/"}) {
        if (package->fileExists(entry)) {
            unsigned long length = 0;
            package->getFileData(entry, &length);
        }
    }
    KQKeyValueFile config;
    config.Read("tables/game_cfg.json");
    KQZIPFileMgrSource source;
    LEVEL_TABLE_ENTRY::ImplLoadLevelData(&source, "levels/level_005.bin");
    return 0;
}
