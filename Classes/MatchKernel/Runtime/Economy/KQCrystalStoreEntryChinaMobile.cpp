#include "KQCrystalStoreEntryChinaMobile.h"

#include "Classes/Base/KQTableRow.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCarrierPayCode.h"

void CRYSTAL_STORE_ENTRY_CHINA_MOBILE::Parse(const Json::Value& value) {
    CRYSTAL_STORE_ENTRY::Parse(value);
    m_strProductId = KQReadCarrierPayCode(value, "productIdentifier");
    m_strMMProductId = KQReadCarrierPayCode(value, "mm_productIdentifier");
    m_strHeProductId = KQReadCarrierPayCode(value, "he_productIdentifier");
    m_strTelecomProductId = KQReadCarrierPayCode(value, "telecom_productIdentifier");
    m_strUnicomProductId = KQReadCarrierPayCode(value, "unicom_productIdentifier");
    m_iCashPrice = KQRowInt(value, "cash_price");
}

Json::Value CRYSTAL_STORE_ENTRY_CHINA_MOBILE::toJSON() const {
    Json::Value value = CRYSTAL_STORE_ENTRY::toJSON();
    value["productIdentifier"] = KQWriteCarrierPayCode(m_strProductId);
    value["mm_productIdentifier"] = KQWriteCarrierPayCode(m_strMMProductId);
    value["telecom_productIdentifier"] = KQWriteCarrierPayCode(m_strTelecomProductId);
    value["unicom_productIdentifier"] = KQWriteCarrierPayCode(m_strUnicomProductId);
    value["he_productIdentifier"] = KQWriteCarrierPayCode(m_strHeProductId);
    value["cash_price"] = m_iCashPrice;
    return value;
}

std::unique_ptr<CRYSTAL_STORE_ENTRY> KQCrystalStoreEntryParserChinaMobile::ParseCrystalStoreEntry(
    const Json::Value& row) {
    auto entry = std::make_unique<CRYSTAL_STORE_ENTRY_CHINA_MOBILE>();
    entry->Parse(row);
    return entry;
}
