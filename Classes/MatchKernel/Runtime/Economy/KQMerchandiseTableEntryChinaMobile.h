#pragma once
// A merchandise row of a carrier build: the general pay code and one pay code per carrier
// channel (China Mobile MM, China Mobile game base "HYX", China Telecom, China Unicom), under
// the carrier prefix rule (KQCarrierPayCode.h), and the price in cash.
//
//   KQMerchandiseTableEntryParserChinaMobile parser;
//   std::unique_ptr<MERCHANDISE_TABLE_ENTRY> row = parser.ParseMerchandiseEntry(json);

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"

struct MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE : public MERCHANDISE_TABLE_ENTRY {
    // The plain row, then the pay codes ("mm_productIdentifier", "he_productIdentifier",
    // "telecom_productIdentifier", "unicom_productIdentifier", "productIdentifier") and
    // "cash_price".
    void Parse(const Json::Value& value) override;
    // The plain row with the pay codes written back with the "MM" prefix, and "cash_price".
    Json::Value toJSON() const override;
    int32_t GetCashPrice() const override { return m_iCashPrice; }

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

class KQMerchandiseTableEntryParserChinaMobile : public KQMerchandiseEntryParser {
public:
    // A new carrier row parsed from the JSON row; null, logged, for a row that is not an
    // object. Carrier rows are sold for cash, so the plain parser's price checks do not apply.
    std::unique_ptr<MERCHANDISE_TABLE_ENTRY> ParseMerchandiseEntry(
        const Json::Value& row) const override;
};
