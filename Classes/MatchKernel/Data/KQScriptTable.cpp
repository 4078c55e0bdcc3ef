/*
 * Keeps the script rows in file order with a map from id to position, and runs one hook shared by
 * all tables after each successful load. GetEntry finds by position and GetEntryByID by id; both
 * log and return null on a miss, and their pointers last until the next reload.
 */
#include "KQScriptTable.h"

#include "Classes/Base/KQTableRow.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Built on first use, so the hook can be set even from another static initializer.
KQScriptTable::UpdateScriptHook& Hook() {
    static KQScriptTable::UpdateScriptHook hook;
    return hook;
}

}  // namespace

Json::Value KQSCRIPTTABLE_ENTRY::toJSON() const {
    Json::Value value;
    value["id"] = m_iId;
    value["function_name"] = m_strFunctionName;
    value["md5"] = m_strMd5;
    return value;
}

void KQSCRIPTTABLE_ENTRY::Parse(const Json::Value& value) {
    m_iId = KQRowInt(value, "id");
    m_strFunctionName = KQRowString(value, "function_name");
    m_strMd5 = KQRowString(value, "md5");
}

void KQScriptTable::SetUpdateScriptHook(UpdateScriptHook hook) {
    Hook() = std::move(hook);
}

bool KQScriptTable::ReLoadFromJson() {
    m_aEntries.clear();
    m_mapIdToIndex.clear();
    if (!m_jsonRows.isArray()) {
        return false;
    }
    for (const Json::Value& row : m_jsonRows) {
        KQSCRIPTTABLE_ENTRY entry;
        entry.Parse(row);
        // With id 7 at positions 0 and 2 the map keeps 2; position 0 is still reachable through
        // GetEntry.
        m_mapIdToIndex[entry.m_iId] = m_aEntries.size();
        m_aEntries.push_back(entry);
    }
    // Runs last so that the hook sees the filled rows and index; a reload that returns false skips
    // it.
    if (Hook()) {
        Hook()(*this);
    }
    return true;
}

int KQScriptTable::getSize() const {
    return static_cast<int>(m_aEntries.size());
}

const KQSCRIPTTABLE_ENTRY* KQScriptTable::GetEntry(int index) const {
    if (index < 0 || index >= getSize()) {
        QorLog("Invalid item entry index: %d in script table", index);
        return nullptr;
    }
    return &m_aEntries[static_cast<std::size_t>(index)];
}

bool KQScriptTable::ExistEntryWithID(int id) const {
    const auto found = m_mapIdToIndex.find(id);
    return found != m_mapIdToIndex.end() && found->second < m_aEntries.size();
}

const KQSCRIPTTABLE_ENTRY* KQScriptTable::GetEntryByID(int id) const {
    // Gives a table without rows its own log line, apart from an unknown id.
    if (m_aEntries.empty()) {
        QorLog("script table is used before initialized");
        return nullptr;
    }
    if (!ExistEntryWithID(id)) {
        QorLog("Invalid item entry name: %d in script table", id);
        return nullptr;
    }
    return &m_aEntries[m_mapIdToIndex.at(id)];
}
