#pragma once
// Reads one merchandise row from the table's JSON. The plain parser reads rows priced in
// crystals or fruit; a carrier-billing build gives the table its own parser for cash rows.

#include <json/value.h>

#include <memory>

struct MERCHANDISE_TABLE_ENTRY;

class KQMerchandiseEntryParser {
public:
    virtual ~KQMerchandiseEntryParser() = default;
    // The row, owned by the caller; null, logged once, for a row that cannot be sold: not an
    // object, a price number that is not an integer or a price type other than "crystal" and
    // "fruit".
    virtual std::unique_ptr<MERCHANDISE_TABLE_ENTRY> ParseMerchandiseEntry(
        const Json::Value& row) const;
};
