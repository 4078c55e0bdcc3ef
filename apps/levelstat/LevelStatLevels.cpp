/*
 * Gathers levels from disk files, from the data package's world table and from two event archives
 * into one kind of record. Disk paths are first expanded, then each file is read either as a level
 * source or by the level record's own reader; table rows go through one shared append step. A
 * single level that fails becomes a record with null data and an error text, so the others still
 * load, while an unreadable table makes its function return false. The event archives are looked
 * up through the asset root and search paths that LoadWorldTableLevels sets, which is why that
 * function has to run first.
 */
#include "apps/levelstat/LevelStatLevels.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelCheck.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "apps/AppFiles.h"
#include "apps/levelsource/LevelSource.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/file/QorNativeFile.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kWorldTable = "tables/level_table.json";

// The paths with each folder among them replaced by its level files (".bin" and ".json"), in
// name order.
std::vector<std::string> LevelFilePaths(const std::vector<std::string>& paths) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        // A path that does not exist is no folder either, so it stays in the list and gets its own
        // error later, when LevelOfFile cannot open it.
        if (!fs::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::string> inFolder;
        // Visits the direct entries of the folder, not those of its subfolders; a folder that
        // cannot be opened adds nothing.
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file(error) && (extension == ".bin" || extension == ".json")) {
                inFolder.push_back(entry.path().string());
            }
        }
        // Directory iteration has no set order, so each folder is sorted by itself while the order
        // of the arguments is kept. For b.bin and a folder d holding 2.json and 10.bin the result
        // is b.bin, d/10.bin, d/2.json, because the names compare as text.
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

// The level of every row the calculator can play (not an obstacle or the end of the map); one
// that does not load has the error "not played: ..." naming its row and where (the reason is
// in the log).
template <typename Entry>
void AppendPlayableRows(const KQLevelTable<Entry>& table, const std::string& where,
                        std::vector<LevelStatLevel>& levels) {
    for (const Entry& row : table.GetEntries()) {
        if (row.m_iLevelType == KQLEVEL_TYPE_OBSTACLE ||
            row.m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
            continue;
        }
        // The record takes its name from the row's first level file, and it is kept even when the
        // load gives null, so that the failure is reported under that name.
        LevelStatLevel level{row.m_aLevelFiles[0], row.LoadLevelData(), ""};
        if (!level.data) {
            // The where text starts with its own space: row 12 with " of week_event.zip" reads
            // "row 12 of week_event.zip does not load", and the world table passes an empty text.
            level.error = "not played: the level file of row " + std::to_string(row.m_ID) + where +
                          " does not load or cannot be played";
        }
        levels.push_back(std::move(level));
    }
}

// "row <n>: <reason>" for the first row of the table's text that its loader would stop on, or
// "" when every row reads.
template <typename Entry>
std::string FindTableDefect(const std::string& text) {
    Json::Value root;
    // isObject is tested before the lookup because jsoncpp's operator[] with a member name accepts
    // only an object or null.
    if (!ParseJsonText(text, root, false) || !root.isObject() || !root["objects"].isArray()) {
        return "is not a level table";
    }
    const Json::Value& rows = root["objects"];
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        if (const std::optional<KQRowDefect> defect = Entry::CheckRow(rows[i])) {
            return "row " + std::to_string(i + 1) + ": " + defect->reason;
        }
    }
    return "";
}

// The events differ only in row type, archive and table name. The table is read twice from the
// same source: once as text to find a defect that can be named, then by the table's own loader.
template <typename Entry>
bool LoadEventLevels(const char* archive, const char* tableName,
                     std::vector<LevelStatLevel>& levels, std::vector<std::string>& skipped,
                     std::string& error) {
    if (!engine::FileUtils::shared().exists(archive)) {
        // A missing archive counts as success, so the caller goes on to the next one.
        skipped.push_back(archive);
        return true;
    }
    const std::string password =
        KQDeployConfig::GetInstance().GetString(KQDeployConfig::EVENT_DATA_PASSWORD);
    KQZIPCustomSource source;
    unsigned long size = 0;
    const std::unique_ptr<unsigned char[]> text = source.Init(archive, password.c_str())
                                                      ? source.getFileData(tableName, "rb", &size)
                                                      : nullptr;
    if (!text) {
        error = std::string("no table ") + tableName + " in the event archive " + archive;
        return false;
    }
    // The check comes before Load because Load only answers true or false here, while the check
    // gives the row and the reason for the error text. The length comes from size, not from a
    // terminating zero.
    const std::string defect =
        FindTableDefect<Entry>(std::string(reinterpret_cast<const char*>(text.get()), size));
    KQLevelTable<Entry> table;
    if (!defect.empty() || !table.Load(tableName, &source)) {
        error = std::string("the event table ") + tableName + " of " + archive + " " +
                (defect.empty() ? "does not open" : defect);
        return false;
    }
    AppendPlayableRows(table, std::string(" of ") + archive, levels);
    return true;
}

// The file's JSON when it is a level source; nothing for any other file, which the level
// record's own reader takes.
std::optional<Json::Value> ReadLevelSourceFile(const std::string& path) {
    if (std::filesystem::path(path).extension() != ".json") {
        return std::nullopt;
    }
    // A .json file that cannot be read or parsed also gives nothing, so LevelOfFile opens it again
    // and reports the reason.
    const std::optional<std::string> text = ReadWholeFile(path);
    Json::Value value;
    if (!text || !ParseJsonText(*text, value, false) || !IsLevelSource(value)) {
        return std::nullopt;
    }
    return value;
}

// The reason is filled either by the conversion or, once that succeeds, by the playability check.
// An empty reason therefore means that the level exists and may be moved out of the optional.
LevelStatLevel LevelOfSourceFile(const std::string& path, const Json::Value& source) {
    std::string reason;
    std::optional<KQLevelData> level = LevelOfSource(source, reason);
    if (level) {
        reason = KQLevelCheck::FindProblem(*level);
    }
    if (!reason.empty()) {
        QorLog(2, "Failed to load level source %s: %s", path.c_str(), reason.c_str());
        return {path, nullptr, "not played: " + reason};
    }
    return {path, std::make_shared<KQLevelData>(std::move(*level)), ""};
}

// Each failure returns a new record instead of the one being filled, so a partly read level is
// dropped and null data goes with every error.
LevelStatLevel LevelOfFile(const std::string& path) {
    LevelStatLevel level{path, std::make_shared<KQLevelData>(), ""};
    QorNativeFile file;
    std::string reason;
    if (!file.Open(path.c_str(), "rb")) {
        return {path, nullptr, "cannot open the file"};
    }
    if (!level.data->Load(&file, &reason)) {
        return {path, nullptr, "not played: " + reason};
    }
    return level;
}

}  // namespace

std::vector<LevelStatLevel> LoadLevelFiles(const std::vector<std::string>& paths) {
    std::vector<LevelStatLevel> levels;
    for (const std::string& path : LevelFilePaths(paths)) {
        std::optional<Json::Value> source = ReadLevelSourceFile(path);
        levels.push_back(source ? LevelOfSourceFile(path, *source) : LevelOfFile(path));
    }
    return levels;
}

bool LoadWorldTableLevels(const std::string& assetRoot, const std::string& writableFolder,
                          std::vector<LevelStatLevel>& levels, std::string& error) {
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.setAssetRoot(assetRoot) || !files.setWritablePath(writableFolder)) {
        error = "no asset tree at " + assetRoot;
        return false;
    }
    // The package is looked up in these folders, so they must be set before exists is asked; the
    // writable folder must be set before GetInstance copies the package there.
    files.setSearchPaths({"respub", "data-origin", "origin"});
    if (!files.exists(KQZIPFileMgr::ZIP_NAME)) {
        error = std::string("no data package ") + KQZIPFileMgr::ZIP_NAME + " in " + assetRoot;
        return false;
    }
    KQZIPFileMgr::GetInstance();  // copies the package into the writable folder and opens it
    KQZIPFileMgrSource packageSource;
    KQLevelTable<LEVEL_WORLD_TABLE_ENTRY> table;
    if (!table.Load(kWorldTable, &packageSource)) {
        error = std::string("no world table ") + kWorldTable + " in the data package";
        return false;
    }
    AppendPlayableRows(table, "", levels);
    return true;
}

bool LoadEventArchiveLevels(std::vector<LevelStatLevel>& levels, std::vector<std::string>& skipped,
                            std::string& error) {
    // The second archive is not tried when the first fails. Rows appended before a failure stay in
    // levels.
    return LoadEventLevels<LEVEL_EVENT_TABLE_ENTRY>("week_event.zip", "week_level.json", levels,
                                                    skipped, error) &&
           LoadEventLevels<LEVEL_BALLOON_TABLE_ENTRY>("balloon_event.zip", "balloon_level.json",
                                                      levels, skipped, error);
}
