#pragma once
// A level table over one row kind (world, week-event or balloon-event rows): the rows in file
// order, a map from level id to row (a later row with the same id takes the id; both rows
// stay), and the largest available id, the id of the last end-of-map row read.
//
//   KQLevelTable<LEVEL_WORLD_TABLE_ENTRY> table;
//   if (!table.Load("tables/level_table.json", &packageSource)) { ... }
//   const LEVEL_WORLD_TABLE_ENTRY* row = table.GetLevelByID(12);

#include <json/value.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/file/QorMemoryFile.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

template <typename Entry>
class KQLevelTable {
public:
    // False when the path cannot be opened; a file that opens but does not load is fatal.
    bool Load(const char* path, QorIMemFileSource* source) {
        QorMemFile file(source);
        m_pFileSource = source;
        if (!file.Open(path, "rb")) {
            return false;
        }
        if (!Load(&file)) {
            QOR_CONTEXT().print_current_val(static_cast<const void*>(source), "source");
            AbortWithError(std::string("Load") + ", Level Table Error: " + path);
        }
        return true;
    }

    // False, with a log line, when the text is not JSON or has no root "objects" array.
    bool Load(QorIFile* file) {
        Json::Value root;
        if (!QorJsonReader(file).Parse(root)) {
            QorLog(2, "JsonReader Parse Failed for File\n");
            return false;
        }
        if (!root.isObject()) {
            QorLog(2, "Root object is incorrect in file\n");
            return false;
        }
        if (!root["objects"].isArray()) {
            QorLog(2, "Level file format wrong...\n");
            return false;
        }
        return LoadLevels(root["objects"]);
    }

    // Rebuilds the rows from the array; elements that are not objects are skipped. The rows
    // read their level files from the source of the last Load, or of SetFileSource.
    bool LoadLevels(const Json::Value& rows) {
        m_aEntries.clear();
        m_mapIdToIndex.clear();
        for (const Json::Value& value : rows) {
            if (!value.isObject()) {
                continue;
            }
            Entry entry;
            entry.Parse(value);
            entry.m_pFileSource = m_pFileSource;
            m_mapIdToIndex[entry.m_ID] = m_aEntries.size();
            if (entry.m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
                m_iMaxAvailableLevelId = entry.m_ID;
            }
            m_aEntries.push_back(std::move(entry));
        }
        return true;
    }

    // The row with exactly that id, or null with the log line "No such Level Exist %d!".
    const Entry* GetLevelByID(int32_t levelId) const {
        const auto found = m_mapIdToIndex.find(levelId);
        if (found == m_mapIdToIndex.end()) {
            QorLog(2, "No such Level Exist %d!", levelId);
            return nullptr;
        }
        return &m_aEntries[found->second];
    }

    void SetFileSource(QorIMemFileSource* source) { m_pFileSource = source; }

    bool HasLevel(int32_t levelId) const { return m_mapIdToIndex.count(levelId) > 0; }

    // Whether the id lies in the table's reachable range (see the row kind).
    bool IsAvailableLevelId(int32_t levelId) const {
        return Entry::IsAvailableLevelId(levelId, m_iMaxAvailableLevelId);
    }

    // The id of the last end-of-map row read; 0 until one is read, kept across reloads.
    int32_t GetMaxAvailableLevelId() const { return m_iMaxAvailableLevelId; }

    const std::vector<Entry>& GetEntries() const { return m_aEntries; }

private:
    std::vector<Entry> m_aEntries;
    std::map<int32_t, std::size_t> m_mapIdToIndex;
    int32_t m_iMaxAvailableLevelId = 0;
    QorIMemFileSource* m_pFileSource = nullptr;
};
