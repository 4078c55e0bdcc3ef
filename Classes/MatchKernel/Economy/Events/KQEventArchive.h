#pragma once
// A live event's downloaded archive: a password-protected ZIP holding the event's level table
// and the level files it names. The archive is outside input, so every row is checked before
// it is parsed and every playable row's level must load; a bad archive is refused with one
// log line. The table owns the archive's source: rows read their level files from it for as
// long as anyone holds the table, also after the event loaded another archive.
//
//   auto table = KQEventArchive<LEVEL_EVENT_TABLE_ENTRY>::Load(path, password,
//                                                              "week_level.json", "Week event");
//   if (table == nullptr) { /* unusable */ }

#include <json/value.h>

#include <memory>
#include <optional>
#include <string>

#include "Classes/Base/KQRowDefect.h"
#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/file/QorMemoryFile.h"
#include "libQorSDK/core/internal/QorLog.h"

template <typename Entry>
class KQEventArchive {
public:
    using Table = KQLevelTable<Entry>;
    // Whether a row's level must load for the archive to be usable.
    using MustLoad = bool (*)(const Entry& row);

    // The archive's level table, or null, logged, when the archive does not open, has no
    // table that parses as rows, refuses a row or holds a playable row whose level does not
    // load. The password is never logged.
    static std::shared_ptr<const Table> Load(const std::string& path, const std::string& password,
                                             const char* tableName, const char* logName,
                                             MustLoad mustLoad) {
        auto archive = std::make_shared<Holder>();
        // The source logs the archive it cannot open.
        if (!archive->source.Init(path.c_str(), password.c_str())) {
            return nullptr;
        }
        std::optional<Json::Value> rows = ReadRows(archive->source, tableName, logName);
        if (!rows) {
            return nullptr;
        }
        archive->table.SetFileSource(&archive->source);
        archive->table.LoadLevels(*rows);
        int index = 0;
        for (const Entry& row : archive->table.GetEntries()) {
            if (mustLoad(row) && row.LoadLevelData() == nullptr) {
                QorLog(2, "Can not load level data for event table index %d", index);
                return nullptr;
            }
            ++index;
        }
        return std::shared_ptr<const Table>(archive, &archive->table);
    }

private:
    struct Holder {
        KQZIPCustomSource source;
        Table table;
    };

    // The "objects" rows of the table, each an object that Entry::CheckRow accepts.
    static std::optional<Json::Value> ReadRows(KQZIPCustomSource& source, const char* tableName,
                                               const char* logName) {
        QorMemFile file(&source);
        if (!file.Open(tableName, "rb")) {
            QorLog(2, "%s, Failed to load level event table", logName);
            return std::nullopt;
        }
        Json::Value root;
        // The reader logs a text that does not parse.
        if (!QorJsonReader(&file).Parse(root)) {
            return std::nullopt;
        }
        if (!root.isObject() || !root["objects"].isArray()) {
            QorLog(2, "%s, %s is not a level table (no \"objects\" array)", logName, tableName);
            return std::nullopt;
        }
        const Json::Value& rows = root["objects"];
        for (Json::ArrayIndex index = 0; index < rows.size(); ++index) {
            if (!rows[index].isObject()) {
                QorLog(2, "Invalid level entry for event level table index %u", index);
                return std::nullopt;
            }
            if (const std::optional<KQRowDefect> defect = Entry::CheckRow(rows[index])) {
                QorLog(2, "%s, %s row %u refused: %s", logName, tableName, index,
                       defect->reason.c_str());
                return std::nullopt;
            }
        }
        return rows;
    }
};
