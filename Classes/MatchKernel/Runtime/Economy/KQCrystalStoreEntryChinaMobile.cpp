/*
 * Adds the carrier members to the plain crystal store row through one form used for reading and
 * writing, and supplies the parser that makes such rows.
 */
#include "KQCrystalStoreEntryChinaMobile.h"

#include "Classes/MatchKernel/Runtime/Economy/KQCarrierPayCode.h"

namespace {

using Row = CRYSTAL_STORE_ENTRY_CHINA_MOBILE;
// Must follow the order of kCarrierPayCodeKeys: members and keys are paired by index, and swapped
// strings would still compile.
constexpr KQCarrierRowForm<Row> kCarrierForm{
    {&Row::m_strProductId, &Row::m_strMMProductId, &Row::m_strHeProductId,
     &Row::m_strTelecomProductId, &Row::m_strUnicomProductId},
    &Row::m_iCashPrice};

}  // namespace

void CRYSTAL_STORE_ENTRY_CHINA_MOBILE::Parse(const Json::Value& value) {
    // The plain row goes first; it stores the product identifier with its prefix, which the form
    // then overwrites with the cut text.
    CRYSTAL_STORE_ENTRY::Parse(value);
    kCarrierForm.Read(value, *this);
}

Json::Value CRYSTAL_STORE_ENTRY_CHINA_MOBILE::toJSON() const {
    Json::Value value = CRYSTAL_STORE_ENTRY::toJSON();
    kCarrierForm.Write(*this, value);
    return value;
}

std::unique_ptr<CRYSTAL_STORE_ENTRY> KQCrystalStoreEntryParserChinaMobile::ParseCrystalStoreEntry(
    const Json::Value& row) {
    auto entry = std::make_unique<CRYSTAL_STORE_ENTRY_CHINA_MOBILE>();
    entry->Parse(row);
    return entry;
}
