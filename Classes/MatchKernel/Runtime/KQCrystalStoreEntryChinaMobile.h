#pragma once
// A crystal-store row of a carrier build: the store's product identifier and one identifier per
// carrier channel (China Mobile MM, China Mobile game base, China Telecom, China Unicom), all
// under the carrier prefix rule (KQCarrierPayCode.h), and the price in cash. The game itself
// builds plain rows; a carrier build parses its table with the parser below.
//
//   KQCrystalStoreEntryParserChinaMobile parser;
//   auto row = parser.ParseCrystalStoreEntry(json);

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/KQCrystalStoreEntry.h"

struct CRYSTAL_STORE_ENTRY_CHINA_MOBILE : public CRYSTAL_STORE_ENTRY {
    // Reads "price", "productIdentifier", the four channel identifiers and "cash_price".
    void Parse(const Json::Value& value);
    // Writes "price", the identifiers with the "MM" prefix and "cash_price".
    Json::Value toJSON() const;
    int32_t getCashPrice() const { return m_iCashPrice; }

    // The price text shown to the player ("$0.99"), which the payment side is told.
    std::string m_strPrice;
    std::string m_strMMProductId;
    std::string m_strHeProductId;
    std::string m_strTelecomProductId;
    std::string m_strUnicomProductId;
    int32_t m_iCashPrice = 0;
};

class KQCrystalStoreEntryParserChinaMobile {
public:
    // A new carrier row parsed from the JSON row.
    std::unique_ptr<CRYSTAL_STORE_ENTRY_CHINA_MOBILE> ParseCrystalStoreEntry(
        const Json::Value& row) const;
};
