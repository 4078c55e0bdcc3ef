/*
 * Turns the table's JSON rows into shared entries that can be read by position or by item type. A
 * reload rebuilds the vector and the type map together from m_jsonRows, and the lookups only read
 * them. Names and descriptions are stored as read and localized when asked for.
 */
#include "KQItemTable.h"

#include "Classes/Base/KQStringEscape.h"
#include "Classes/Base/KQTableRow.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "libQorSDK/core/internal/QorLog.h"

Json::Value KQITEM_ENTRY::toJSON() const {
    Json::Value value;
    value["item_type"] = m_iItemType;
    value["name"] = m_strName;
    value["seconds_to_recover"] = m_iSecondsToRecover;
    value["description"] = m_strDescription;
    value["image"] = m_strImage;
    return value;
}

void KQITEM_ENTRY::Parse(const Json::Value& value) {
    m_iItemType = KQRowInt(value, "item_type");
    m_strName = KQRowString(value, "name");
    m_iSecondsToRecover = KQRowInt(value, "seconds_to_recover");
    m_strDescription = KQRowString(value, "description");
    m_strImage = KQRowString(value, "image");
}

std::string KQITEM_ENTRY::getName() const {
    return STR(m_strName.c_str());
}

std::string KQITEM_ENTRY::GetDesc() const {
    // Localization comes first, so the escapes converted are those of the localized text.
    return StringFromTable(STR(m_strDescription.c_str()));
}

KQItemTable::KQItemTable() : KQTableBase("item_type") {}

bool KQItemTable::ReLoadFromJson() {
    // Both are cleared together, since the map holds positions in the vector; entries still held
    // elsewhere outlive this.
    m_aEntries.clear();
    m_mapTypeToIndex.clear();
    for (const Json::Value& row : m_jsonRows) {
        auto entry = std::make_shared<KQITEM_ENTRY>();
        entry->Parse(row);
        // The size before the push is the new row's position. Types 3, 4, 3 leave 3 mapped to 2
        // and 4 to 1, while row 0 stays reachable by index.
        m_mapTypeToIndex[entry->m_iItemType] = m_aEntries.size();
        m_aEntries.push_back(std::move(entry));
    }
    return true;
}

std::shared_ptr<const KQITEM_ENTRY> KQItemTable::GetEntryByIndex(int index) const {
    if (index < 0 || index >= GetSize()) {
        QorLog("GetEntryByIndex index out of range: %d", index);
        return nullptr;
    }
    return m_aEntries[static_cast<std::size_t>(index)];
}

std::shared_ptr<const KQITEM_ENTRY> KQItemTable::GetEntryByID(int32_t type) const {
    if (m_aEntries.empty()) {
        QorLog("ItemTable is used before initialized");
        return nullptr;
    }
    const auto found = m_mapTypeToIndex.find(type);
    if (found == m_mapTypeToIndex.end()) {
        QorLog("Invalid item entry name: %d in item table", type);
        return nullptr;
    }
    return m_aEntries[found->second];
}
