#include "KQMerchandiseTableEntryChinaMobile.h"

#include "Classes/Base/KQTableRow.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCarrierPayCode.h"
#include "libQorSDK/core/internal/QorLog.h"

void MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::Parse(const Json::Value& value) {
    MERCHANDISE_TABLE_ENTRY::Parse(value);
    m_strMMPayCode = KQReadCarrierPayCode(value, "mm_productIdentifier");
    m_strHYXPayCode = KQReadCarrierPayCode(value, "he_productIdentifier");
    m_strTelePayCode = KQReadCarrierPayCode(value, "telecom_productIdentifier");
    m_strUniPayCode = KQReadCarrierPayCode(value, "unicom_productIdentifier");
    m_strPayCode = KQReadCarrierPayCode(value, "productIdentifier");
    m_iCashPrice = KQRowInt(value, "cash_price");
}

Json::Value MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::toJSON() const {
    Json::Value value = MERCHANDISE_TABLE_ENTRY::toJSON();
    value["productIdentifier"] = KQWriteCarrierPayCode(m_strPayCode);
    value["mm_productIdentifier"] = KQWriteCarrierPayCode(m_strMMPayCode);
    value["he_productIdentifier"] = KQWriteCarrierPayCode(m_strHYXPayCode);
    value["telecom_productIdentifier"] = KQWriteCarrierPayCode(m_strTelePayCode);
    value["unicom_productIdentifier"] = KQWriteCarrierPayCode(m_strUniPayCode);
    value["cash_price"] = m_iCashPrice;
    return value;
}

std::unique_ptr<MERCHANDISE_TABLE_ENTRY>
KQMerchandiseTableEntryParserChinaMobile::ParseMerchandiseEntry(const Json::Value& row) const {
    if (!row.isObject()) {
        QorLog(2,
               "KQMerchandiseTableEntryParserChinaMobile, a merchandise row that is not an "
               "object is left out");
        return nullptr;
    }
    auto entry = std::make_unique<MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE>();
    entry->Parse(row);
    return entry;
}
