#pragma once
// The command line of kq_levelstat: level files and options, parsed without side effects.
//
//   std::string error;
//   std::optional<LevelStatOptions> options = ParseLevelStatOptions(args, error);

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LevelStatOptions {
    std::vector<std::string> levelFiles;  // empty: the demo levels of the asset tree
    int plays = 100;                      // per level, 0 or more
    std::optional<uint64_t> seed;         // none: a fresh seed from the device
    int threads = 0;                      // 0: one per core
    std::string assetRoot;                // empty: the staged demo asset tree
    std::string csvPath;                  // empty: no CSV file
    std::string jsonPath;                 // empty: no JSON file
    bool verbose = false;                 // the runtime's log lines on stderr
    bool help = false;
};

// The arguments after the program name. Nothing, with the reason in error, when an option is
// unknown, lacks its value or has a value out of range.
std::optional<LevelStatOptions> ParseLevelStatOptions(const std::vector<std::string>& args,
                                                      std::string& error);

// The --help text.
std::string LevelStatUsage();
