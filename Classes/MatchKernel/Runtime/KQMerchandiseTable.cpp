/*
 * Turns the loaded JSON rows into a vector of entries and finds them by a linear scan from the
 * front, so row order decides which of two equal names wins.
 */
#include "KQMerchandiseTable.h"

#include <algorithm>
#include <utility>

#include "libQorSDK/core/internal/QorLog.h"

bool KQMerchandiseTable::ReLoadFromJson() {
    m_aEntries.clear();
    for (const Json::Value& row : m_jsonRows) {
        // The object test comes first because JsonCpp allows a lookup by key only on an object or
        // null.
        if (!row.isObject() || !row["name"].isString() || !row["price"].isInt()) {
            QorLog(
                "KQMerchandiseTable::ReLoadFromJson, %s: a row without a text name and an "
                "integer price is left out",
                GetTableName().c_str());
            continue;
        }
        m_aEntries.push_back({row["name"].asString(), row["price"].asInt()});
    }
    return true;
}

void KQMerchandiseTable::AddEntry(MERCHANDISE_TABLE_ENTRY entry) {
    m_aEntries.push_back(std::move(entry));
}

const MERCHANDISE_TABLE_ENTRY* KQMerchandiseTable::GetMerchandiseEntryByName(
    const std::string& name) const {
    const auto found = std::find_if(m_aEntries.begin(), m_aEntries.end(),
                                    [&name](const auto& entry) { return entry.m_strName == name; });
    // The pointer leads into m_aEntries, so it holds only until the next AddEntry or reload.
    return found == m_aEntries.end() ? nullptr : &*found;
}
