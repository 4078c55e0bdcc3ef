/*
 * Loads the offerwall rows by value in file order and finds them by position or id. The reload
 * fills the row list and the id index together, and both lookups return pointers into that list,
 * so a pointer must not be kept across a reload.
 */
#include "KQOfferwallTable.h"

#include "Classes/Base/KQTableRow.h"
#include "libQorSDK/core/internal/QorLog.h"

Json::Value KQOFFERWALLTABLE_ENTRY::toJSON() const {
    Json::Value value;
    value["offerwall_id"] = m_iOfferwallId;
    value["name"] = m_strName;
    value["ccb_path"] = m_strCcbPath;
    return value;
}

void KQOFFERWALLTABLE_ENTRY::Parse(const Json::Value& value) {
    m_iOfferwallId = KQRowInt(value, "offerwall_id");
    m_strName = KQRowString(value, "name");
    m_strCcbPath = KQRowString(value, "ccb_path");
}

KQOfferwallTable::KQOfferwallTable() : KQTableBase("offerwall_id") {}

bool KQOfferwallTable::ReLoadFromJson() {
    m_aEntries.clear();
    m_mapIdToIndex.clear();
    // The old rows are cleared before this test, so a failed reload leaves the table empty.
    if (!m_jsonRows.isArray()) {
        return false;
    }
    for (const Json::Value& row : m_jsonRows) {
        KQOFFERWALLTABLE_ENTRY entry;
        entry.Parse(row);
        // The size before the append is the new row's position. For ids 4, 7, 4 the index maps 4
        // to 2 and 7 to 1, while the list keeps all three rows.
        m_mapIdToIndex[entry.m_iOfferwallId] = m_aEntries.size();
        m_aEntries.push_back(entry);
    }
    return true;
}

int KQOfferwallTable::getSize() const {
    return static_cast<int>(m_aEntries.size());
}

const KQOFFERWALLTABLE_ENTRY* KQOfferwallTable::GetEntry(int index) const {
    if (index < 0 || index >= getSize()) {
        QorLog("Invalid Offerwall entry index: %d", index);
        return nullptr;
    }
    return &m_aEntries[static_cast<std::size_t>(index)];
}

const KQOFFERWALLTABLE_ENTRY* KQOfferwallTable::GetEntryByID(int id) const {
    if (m_aEntries.empty()) {
        QorLog("OfferwallTable is used before initialized");
        return nullptr;
    }
    const auto found = m_mapIdToIndex.find(id);
    if (found == m_mapIdToIndex.end()) {
        QorLog("Invalid Offerwall entry id: %d", id);
        return nullptr;
    }
    return &m_aEntries[found->second];
}
