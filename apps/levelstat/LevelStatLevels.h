#pragma once
// The levels kq_levelstat plays, each loaded once: level files named on the command line, or
// every playable level of the world table in an asset tree's data package.

#include <memory>
#include <string>
#include <vector>

class KQLevelData;

struct LevelStatLevel {
    std::string name;                   // the file as given, or the package entry
    std::shared_ptr<KQLevelData> data;  // null when it did not load
    std::string error;                  // why it did not load
};

// Reads each file from disk (binary or JSON by its name), and for a folder every ".bin" and
// ".json" file in it, in name order. A JSON file with a "board" is a level source, converted
// in memory as kq_levels converts it (apps/levelsource); another is the level file's own JSON
// form. One that does not load, or whose level cannot be played, has the error
// "not played: " and the reason.
std::vector<LevelStatLevel> LoadLevelFiles(const std::vector<std::string>& paths);

// Opens the asset tree's data package (copied into the writable folder) and loads the level
// file of every world table row that the calculator can play: rows of an obstacle or the end
// of the map are left out; a file that does not load or cannot be played has the error
// "not played: ..." (its reason is logged). False, with the reason, when the tree or its
// table cannot be read.
bool LoadWorldTableLevels(const std::string& assetRoot, const std::string& writableFolder,
                          std::vector<LevelStatLevel>& levels, std::string& error);

// After LoadWorldTableLevels: appends the playable rows of the demo live events, the
// tournament's archive ("week_event.zip", table "week_level.json") and then the balloon
// event's ("balloon_event.zip", "balloon_level.json"), opened with the event password of the
// deployment settings; rows of an obstacle or the end of the map are left out, a level that does
// not load is "not played: ...". An archive the tree does not have is skipped and its name
// added to skipped. False, with the reason, when an archive or its table cannot be read or a
// row of its table is defective.
bool LoadEventArchiveLevels(std::vector<LevelStatLevel>& levels, std::vector<std::string>& skipped,
                            std::string& error);
