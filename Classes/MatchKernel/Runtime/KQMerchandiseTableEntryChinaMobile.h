#pragma once
// A merchandise row of a carrier build: the general pay code and one pay code per carrier
// channel (China Mobile MM, China Mobile game base "HYX", China Telecom, China Unicom), under
// the carrier prefix rule (KQCarrierPayCode.h), and the price in cash.
//
//   KQMerchandiseTableEntryParserChinaMobile parser;
//   auto row = parser.ParseMerchandiseEntry(json);

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/KQMerchandiseTable.h"

struct MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE : public MERCHANDISE_TABLE_ENTRY {
    // Reads the pay codes ("mm_productIdentifier", "he_productIdentifier",
    // "telecom_productIdentifier", "unicom_productIdentifier", "productIdentifier") and
    // "cash_price".
    void Parse(const Json::Value& value);
    int32_t GetCashPrice() const { return m_iCashPrice; }

    const std::string& getMMPayCode() const { return m_strMMPayCode; }
    const std::string& getHYXPayCode() const { return m_strHYXPayCode; }
    const std::string& getTelePayCode() const { return m_strTelePayCode; }
    const std::string& getUniPayCode() const { return m_strUniPayCode; }
    const std::string& getPayCode() const { return m_strPayCode; }

    std::string m_strMMPayCode;
    std::string m_strHYXPayCode;
    std::string m_strTelePayCode;
    std::string m_strUniPayCode;
    std::string m_strPayCode;
    int32_t m_iCashPrice = 0;
};

class KQMerchandiseTableEntryParserChinaMobile {
public:
    // A new carrier row parsed from the JSON row.
    std::unique_ptr<MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE> ParseMerchandiseEntry(
        const Json::Value& row) const;
};
