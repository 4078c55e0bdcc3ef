/*
 * Builds carrier merchandise rows: the parser makes a new entry, has it fill its pay codes and
 * cash price from the JSON row, and hands ownership to the caller.
 */
#include "KQMerchandiseTableEntryChinaMobile.h"

#include "Classes/Base/KQTableRow.h"
#include "Classes/MatchKernel/Runtime/KQCarrierPayCode.h"

// Leaves the base entry's name and crystal price alone, so after parsing they still have their
// defaults, empty and 0.
void MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::Parse(const Json::Value& value) {
    m_strMMPayCode = KQReadCarrierPayCode(value, "mm_productIdentifier");
    m_strHYXPayCode = KQReadCarrierPayCode(value, "he_productIdentifier");
    m_strTelePayCode = KQReadCarrierPayCode(value, "telecom_productIdentifier");
    m_strUniPayCode = KQReadCarrierPayCode(value, "unicom_productIdentifier");
    m_strPayCode = KQReadCarrierPayCode(value, "productIdentifier");
    m_iCashPrice = KQRowInt(value, "cash_price");
}

std::unique_ptr<MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE>
KQMerchandiseTableEntryParserChinaMobile::ParseMerchandiseEntry(const Json::Value& row) const {
    auto entry = std::make_unique<MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE>();
    entry->Parse(row);
    return entry;
}
