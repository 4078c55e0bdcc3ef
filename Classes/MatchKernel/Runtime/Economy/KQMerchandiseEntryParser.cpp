/*
 * Turns one JSON row into a merchandise entry, or returns null after logging why it was refused.
 */
#include "KQMerchandiseEntryParser.h"

#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "libQorSDK/core/internal/QorLog.h"

std::unique_ptr<MERCHANDISE_TABLE_ENTRY> KQMerchandiseEntryParser::ParseMerchandiseEntry(
    const Json::Value& row) const {
    if (!row.isObject()) {
        QorLog(2, "KQMerchandiseEntryParser, a merchandise row that is not an object is left out");
        return nullptr;
    }
    // Tested on the raw JSON because Parse turns a mistyped price into 0, which could no longer be
    // told from a real 0.
    if (!row["price_number"].isInt()) {
        QorLog(2, "KQMerchandiseEntryParser, merchandise %s: Price number must be int!",
               row["name"].isString() ? row["name"].asCString() : "?");
        return nullptr;
    }
    auto entry = std::make_unique<MERCHANDISE_TABLE_ENTRY>();
    entry->Parse(row);
    // A missing price type was parsed as empty text, so it is refused here too.
    if (entry->m_strPriceType != "crystal" && entry->m_strPriceType != "fruit") {
        QorLog(2, "KQMerchandiseEntryParser, merchandise %s: Price should be fruit!",
               entry->m_strName.c_str());
        return nullptr;
    }
    return entry;
}
