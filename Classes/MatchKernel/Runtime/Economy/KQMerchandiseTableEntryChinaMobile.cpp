/*
 * Adds the carrier pay codes and the cash price to the plain merchandise row. One shared form
 * describes these members, and both Parse and toJSON go through it after the base class has
 * handled the plain part.
 */
#include "KQMerchandiseTableEntryChinaMobile.h"

#include "Classes/MatchKernel/Runtime/Economy/KQCarrierPayCode.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

using Row = MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE;
// The pay codes are matched by position and all are strings, so the compiler would not notice two
// of them swapped.
constexpr KQCarrierRowForm<Row> kCarrierForm{
    {&Row::m_strPayCode, &Row::m_strMMPayCode, &Row::m_strHYXPayCode, &Row::m_strTelePayCode,
     &Row::m_strUniPayCode},
    &Row::m_iCashPrice};

}  // namespace

void MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::Parse(const Json::Value& value) {
    MERCHANDISE_TABLE_ENTRY::Parse(value);
    kCarrierForm.Read(value, *this);
}

Json::Value MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::toJSON() const {
    Json::Value value = MERCHANDISE_TABLE_ENTRY::toJSON();
    kCarrierForm.Write(*this, value);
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
    // A missing price number is no reason for refusal here; it is read as 0.
    auto entry = std::make_unique<MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE>();
    entry->Parse(row);
    return entry;
}
