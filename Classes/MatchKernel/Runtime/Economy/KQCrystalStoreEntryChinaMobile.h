#pragma once
// A crystal-store row of a carrier build: the store's product identifier and one identifier per
// carrier channel (China Mobile MM, China Mobile game base, China Telecom, China Unicom), all
// under the carrier prefix rule (KQCarrierPayCode.h), and the price in cash. The game itself
// builds plain rows; a carrier build parses its table with the parser below.
//
//   KQCrystalStoreEntryParserChinaMobile parser;
//   std::unique_ptr<CRYSTAL_STORE_ENTRY> row = parser.ParseCrystalStoreEntry(json);

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntryParser.h"

struct CRYSTAL_STORE_ENTRY_CHINA_MOBILE : public CRYSTAL_STORE_ENTRY {
    // The plain row, then "productIdentifier" again and the four channel identifiers under
    // the prefix rule, and "cash_price".
    void Parse(const Json::Value& value) override;
    // The plain row, with the identifiers written back with the "MM" prefix, and "cash_price".
    Json::Value toJSON() const override;
    int32_t getCashPrice() const { return m_iCashPrice; }

    std::string m_strMMProductId;
    std::string m_strHeProductId;
    std::string m_strTelecomProductId;
    std::string m_strUnicomProductId;
    int32_t m_iCashPrice = 0;
};

class KQCrystalStoreEntryParserChinaMobile : public KQCrystalStoreEntryParser {
public:
    // A new carrier row parsed from the JSON row.
    std::unique_ptr<CRYSTAL_STORE_ENTRY> ParseCrystalStoreEntry(const Json::Value& row) override;
};
