/*
 * Makes one plain row per call and passes its ownership to the caller; carrier parsers override
 * this.
 */
#include "KQCrystalStoreEntryParser.h"

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"

std::unique_ptr<CRYSTAL_STORE_ENTRY> KQCrystalStoreEntryParser::ParseCrystalStoreEntry(
    const Json::Value& row) {
    auto entry = std::make_unique<CRYSTAL_STORE_ENTRY>();
    entry->Parse(row);
    return entry;
}
