#include "KQMerchandiseTable.h"

#include <algorithm>
#include <utility>

void KQMerchandiseTable::AddEntry(MERCHANDISE_TABLE_ENTRY entry) {
    m_aEntries.push_back(std::move(entry));
}

const MERCHANDISE_TABLE_ENTRY* KQMerchandiseTable::GetMerchandiseEntryByName(
    const std::string& name) const {
    const auto found = std::find_if(m_aEntries.begin(), m_aEntries.end(),
                                    [&name](const auto& entry) { return entry.m_strName == name; });
    return found == m_aEntries.end() ? nullptr : &*found;
}
