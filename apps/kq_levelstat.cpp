// Plays level files many times headless, every move chosen by the target-first strategy, and
// prints per level the plays by stars, the win rate, the mean moves used and the time taken.
//
//   kq_levelstat [--plays N] [--seed N] [--threads N] [--csv FILE] [--json FILE] [level ...]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Level/KQLevelResultStatistic.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "apps/levelstat/LevelStatLevels.h"
#include "apps/levelstat/LevelStatOptions.h"
#include "apps/levelstat/LevelStatProgress.h"
#include "apps/levelstat/LevelStatRow.h"
#include "apps/levelstat/LevelStatRunner.h"
#include "engine/EngineLog.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace fs = std::filesystem;

namespace {

bool g_verbose = false;

// The game's log lines go to stderr, keeping stdout for the table: errors always, the
// informational lines with --verbose.
void LogToStderr(int level, const char* text) {
    if (level == 2 || g_verbose) {
        std::fprintf(stderr, "%s\n", text);
    }
}

LevelStatRow ErrorRow(const std::string& name, const std::string& error) {
    LevelStatRow row;
    row.level = name;
    row.error = error;
    return row;
}

LevelStatRow MakeRow(const std::string& name, const std::vector<LevelPlay>& plays, double seconds) {
    LevelStatRow row;
    row.level = name;
    row.plays = static_cast<int>(plays.size());
    row.seconds = seconds;
    std::vector<KQLEVEL_RESULT> results;
    long long moves = 0;
    int movesPlays = 0;
    for (const LevelPlay& play : plays) {
        results.push_back(play.result);
        row.wins += play.result.bIsSucceed ? 1 : 0;
        if (play.result.iLevelMode == KQLEVEL_MODE_MOVES) {
            moves += play.movesUsed;
            ++movesPlays;
        }
    }
    const std::vector<int> counts = KQLevelResultStatistic::CountByStars(results);
    std::copy(counts.begin(), counts.end(), row.stars.begin());
    if (movesPlays > 0) {
        row.meanMovesUsed = static_cast<double>(moves) / movesPlays;
    }
    return row;
}

// Writes the file with the writer; false, with a line on stderr, when it cannot.
template <typename Writer>
bool WriteFile(const std::string& path, Writer write) {
    std::ofstream out(path);
    if (out) {
        write(out);
    }
    if (!out) {
        std::fprintf(stderr, "kq_levelstat: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<LevelStatOptions> parsed =
        ParseLevelStatOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "kq_levelstat: %s\nTry 'kq_levelstat --help'.\n", error.c_str());
        return 2;
    }
    const LevelStatOptions& options = *parsed;
    if (options.help) {
        std::fputs(LevelStatUsage().c_str(), stdout);
        return 0;
    }

    // Set before any thread starts.
    g_verbose = options.verbose;
    QorRedirectLog(LogToStderr);
    engine::setLogSink(
        [](int level, const std::string& text) { QorLog(level, "%s", text.c_str()); });

    std::vector<LevelStatLevel> levels;
    if (!options.levelFiles.empty()) {
        levels = LoadLevelFiles(options.levelFiles);
    } else {
        const std::string root = options.assetRoot.empty() ? KQ_DEMO_ASSET_ROOT : options.assetRoot;
        const fs::path writable =
            fs::temp_directory_path() / ("kq_levelstat-" + std::to_string(getpid()));
        const bool loaded = LoadWorldTableLevels(root, writable.string(), levels, error) &&
                            LoadEventArchiveLevels(levels, error);
        std::error_code ignored;
        fs::remove_all(writable, ignored);
        if (!loaded) {
            std::fprintf(stderr, "kq_levelstat: %s\n", error.c_str());
            return 1;
        }
    }

    const uint64_t seed = options.seed ? *options.seed : std::random_device()();
    const LevelStatRunner runner(options.threads);
    std::printf("seed %llu, %d plays per level, %d threads\n",
                static_cast<unsigned long long>(seed), options.plays, runner.GetThreadCount());

    LevelStatProgress progress(static_cast<int>(levels.size()), options.plays);
    std::vector<LevelStatRow> rows;
    bool ok = true;  // every level loaded and its plays ran; every file written
    for (const LevelStatLevel& level : levels) {
        const int number = static_cast<int>(rows.size()) + 1;
        if (!level.data) {
            rows.push_back(ErrorRow(level.name, level.error));
            ok = false;
            continue;
        }
        if (!KQLevelResultCalculator::HasMoveBudget(*level.data)) {
            rows.push_back(ErrorRow(level.name, "not played: time mode or no moves"));
            continue;
        }
        progress.StartLevel(number, level.name);
        const auto start = std::chrono::steady_clock::now();
        std::vector<LevelPlay> plays;
        const bool played = runner.Run(
            *level.data, options.plays, seed, [&progress](int done) { progress.PlayDone(done); },
            plays, error);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        progress.EndLevel(seconds);
        rows.push_back(played ? MakeRow(level.name, plays, seconds) : ErrorRow(level.name, error));
        ok &= played;
    }

    WriteLevelStatTable(std::cout, rows);
    std::cout.flush();
    if (!options.csvPath.empty()) {
        ok &= WriteFile(options.csvPath, [&](std::ostream& out) { WriteLevelStatCsv(out, rows); });
    }
    if (!options.jsonPath.empty()) {
        ok &= WriteFile(options.jsonPath, [&](std::ostream& out) {
            WriteLevelStatJson(out, seed, options.plays, rows);
        });
    }
    return ok ? 0 : 1;
}
