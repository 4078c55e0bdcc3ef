#include "apps/levelstat/LevelStatLevels.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "Classes/MatchKernel/Puzzle/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/KQLevelWorldTableEntry.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/file/QorNativeFile.h"

namespace {

constexpr const char* kWorldTable = "tables/level_table.json";

// The paths with each folder among them replaced by its level files (".bin" and ".json"), in
// name order.
std::vector<std::string> LevelFilePaths(const std::vector<std::string>& paths) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        if (!fs::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::string> inFolder;
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file(error) && (extension == ".bin" || extension == ".json")) {
                inFolder.push_back(entry.path().string());
            }
        }
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

}  // namespace

std::vector<LevelStatLevel> LoadLevelFiles(const std::vector<std::string>& paths) {
    std::vector<LevelStatLevel> levels;
    for (const std::string& path : LevelFilePaths(paths)) {
        LevelStatLevel level{path, std::make_shared<KQLevelData>(), ""};
        QorNativeFile file;
        std::string reason;
        if (!file.Open(path.c_str(), "rb")) {
            level = {path, nullptr, "cannot open the file"};
        } else if (!level.data->Load(&file, &reason)) {
            level = {path, nullptr, "not played: " + reason};
        }
        levels.push_back(std::move(level));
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
    for (const LEVEL_WORLD_TABLE_ENTRY& row : table.GetEntries()) {
        if (row.m_iLevelType == KQLEVEL_TYPE_OBSTACLE ||
            row.m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
            continue;
        }
        LevelStatLevel level{row.m_aLevelFiles[0], row.LoadLevelData(), ""};
        if (!level.data) {
            // The reason is in the log.
            level.error = "not played: the level file of row " + std::to_string(row.m_ID) +
                          " does not load or cannot be played";
        }
        levels.push_back(std::move(level));
    }
    return true;
}
