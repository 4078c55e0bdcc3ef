#pragma once
// Makes the crystal store's rows from the table's JSON rows. The carrier builds parse their
// own row kind; the plain parser makes plain rows.
//
//   std::unique_ptr<CRYSTAL_STORE_ENTRY> entry = parser.ParseCrystalStoreEntry(row);

#include <json/value.h>

#include <memory>

struct CRYSTAL_STORE_ENTRY;

class KQCrystalStoreEntryParser {
public:
    virtual ~KQCrystalStoreEntryParser() = default;
    // A new row parsed from the JSON row.
    virtual std::unique_ptr<CRYSTAL_STORE_ENTRY> ParseCrystalStoreEntry(const Json::Value& row);
};
