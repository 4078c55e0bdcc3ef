#pragma once
// A table of rows held by value in file order, found by position or by their "id" (a later
// row of an id takes it), with the largest id seen. A row is a JSON-read record with an int
// m_iId; an element that is not an object is logged and left out. The log texts name the
// table.
//
//   class KQEventStoreTable : public KQIdRowTable<KQEVENTSTORETABLE_ENTRY> { ... };
//   const KQEVENTSTORETABLE_ENTRY* row = table->GetEntryByID(3);

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "libQorSDK/core/internal/QorLog.h"

template <class ROW>
class KQIdRowTable : public KQTableBase {
public:
    // What the id lookup logs: an unknown id (followed by ": " and the id) and a use before
    // loading.
    struct LogTexts {
        const char* invalidId;
        const char* beforeInitialized;
    };

    explicit KQIdRowTable(LogTexts texts) : m_kTexts(texts) {}

    bool ReLoadFromJson() override {
        m_aEntries.clear();
        m_mapIdToIndex.clear();
        m_iMaxId = 0;
        for (const Json::Value& value : m_jsonRows) {
            if (!value.isObject()) {
                QorLog(2, "%s, a row that is not an object is left out", GetTableName().c_str());
                continue;
            }
            ROW row;
            row.Parse(value);
            m_mapIdToIndex[row.m_iId] = m_aEntries.size();
            m_iMaxId = m_aEntries.empty() ? row.m_iId : std::max(m_iMaxId, row.m_iId);
            m_aEntries.push_back(row);
        }
        return true;
    }

    int32_t getSize() const { return static_cast<int32_t>(m_aEntries.size()); }
    int32_t getMaxId() const { return m_iMaxId; }
    bool HasEntry(int32_t id) const { return m_mapIdToIndex.contains(id); }

    // The row at the position; null, logged, out of range.
    const ROW* GetEntry(int32_t index) const {
        if (index < 0 || index >= getSize()) {
            QorLog(2, "Invalid item entry index: %d in %s table", index, GetTableName().c_str());
            return nullptr;
        }
        return &m_aEntries[index];
    }
    // The row of the id; null, logged, for an unknown id or an empty table.
    const ROW* GetEntryByID(int32_t id) const {
        if (m_aEntries.empty()) {
            QorLog(2, "%s (asked for id %d)", m_kTexts.beforeInitialized, id);
            return nullptr;
        }
        const auto found = m_mapIdToIndex.find(id);
        if (found == m_mapIdToIndex.end()) {
            QorLog(2, "%s: %d", m_kTexts.invalidId, id);
            return nullptr;
        }
        return &m_aEntries[found->second];
    }

private:
    LogTexts m_kTexts;
    std::vector<ROW> m_aEntries;
    std::map<int32_t, size_t> m_mapIdToIndex;
    int32_t m_iMaxId = 0;
};
