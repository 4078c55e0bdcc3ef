// Plays level files many times headless, every move chosen by the target-first strategy, and
// prints per level the plays by stars, the win rate, the mean moves used and the time taken.
//
//   kq_levelstat [--plays N] [--seed N] [--threads N] [--csv FILE] [--json FILE] [level ...]
//
// The plays of all levels share the threads; each row goes to stdout, in level order, as soon
// as its level and those before it are done. SIGINT or SIGTERM stops the run after
// the plays under way: the finished rows are kept, on stdout and in the files, marked as
// incomplete, and the exit status is 130.

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Level/KQLevelResultStatistic.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "apps/AppFiles.h"
#include "apps/levelstat/LevelStatLevels.h"
#include "apps/levelstat/LevelStatOptions.h"
#include "apps/levelstat/LevelStatProgress.h"
#include "apps/levelstat/LevelStatRow.h"
#include "apps/levelstat/LevelStatRunner.h"
#include "engine/EngineLog.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace fs = std::filesystem;

namespace {

constexpr int kInterruptedStatus = 130;

bool g_verbose = false;
// The levels' names, for the log lines of their plays; set before any play runs.
std::vector<std::string> g_levelNames;
// Set by SIGINT or SIGTERM.
std::atomic<bool> g_stop{false};
std::atomic<int> g_signal{0};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "set from a signal handler");

void OnSignal(int signal) {
    g_signal = signal;
    g_stop = true;
}

// A first SIGINT or SIGTERM stops the run after the plays under way; a second one ends the
// process at once.
void CatchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The game's log lines go to stderr, keeping stdout for the table: errors always, the
// informational lines with --verbose; while a level is played they name it.
void LogToStderr(int level, const char* text) {
    if (level == 2 || g_verbose) {
        const int playing = LevelStatRunner::PlayingLevel();
        if (playing < 0) {
            std::fprintf(stderr, "%s\n", text);
        } else {
            std::fprintf(stderr, "%s: %s\n", g_levelNames[static_cast<size_t>(playing)].c_str(),
                         text);
        }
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

// The levels of the command line, or of the asset tree; false, with a line on stderr, when
// there are none to play.
bool LoadLevels(const LevelStatOptions& options, std::vector<LevelStatLevel>& levels) {
    std::string error;
    if (!options.levelFiles.empty()) {
        levels = LoadLevelFiles(options.levelFiles);
    } else {
        const std::string root = options.assetRoot.empty() ? KQ_DEMO_ASSET_ROOT : options.assetRoot;
        const fs::path writable =
            fs::temp_directory_path() / ("kq_levelstat-" + std::to_string(getpid()));
        std::vector<std::string> skipped;
        const bool loaded = LoadWorldTableLevels(root, writable.string(), levels, error) &&
                            LoadEventArchiveLevels(levels, skipped, error);
        std::error_code ignored;
        fs::remove_all(writable, ignored);
        if (!loaded) {
            std::fprintf(stderr, "kq_levelstat: %s\n", error.c_str());
            return false;
        }
        for (const std::string& archive : skipped) {
            std::fprintf(stderr,
                         "kq_levelstat: %s has no event archive %s: its event levels are "
                         "skipped\n",
                         root.c_str(), archive.c_str());
        }
    }
    if (levels.empty()) {
        std::fprintf(stderr, "kq_levelstat: no level to play%s\n",
                     options.levelFiles.empty() ? " in the asset tree"
                                                : " (a folder holds no .bin or .json file)");
        return false;
    }
    return true;
}

// Writes the text the writer makes into the file, replacing it whole; false, with a line on
// stderr naming the file, when it cannot.
template <typename Writer>
bool WriteTableFile(const std::string& path, Writer write) {
    std::ostringstream text;
    write(text);
    std::string error;
    if (!ReplaceFile(path, text.str(), error)) {
        std::fprintf(stderr, "kq_levelstat: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The table's lines so far reached stdout; false, with a line on stderr, when they did not.
bool StdoutWritten() {
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "kq_levelstat: cannot write the table to stdout\n");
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
        return StdoutWritten() ? 0 : 1;
    }

    // Set before any thread starts.
    g_verbose = options.verbose;
    QorRedirectLog(LogToStderr);
    engine::setLogSink(
        [](int level, const std::string& text) { QorLog(level, "%s", text.c_str()); });
    CatchStopSignals();

    std::vector<LevelStatLevel> levels;
    if (!LoadLevels(options, levels)) {
        return 1;
    }

    const uint64_t seed = options.seed ? *options.seed : std::random_device()();
    LevelStatRunner runner(options.threads);
    runner.SetStopFlag(&g_stop);
    for (const LevelStatLevel& level : levels) {
        g_levelNames.push_back(level.name);
    }
    const size_t width = LevelStatTableWidth(g_levelNames);
    std::cout << "seed " << seed << ", " << options.plays << " plays per level, "
              << runner.GetThreadCount() << " threads\n";
    WriteLevelStatTableHeader(std::cout, width);
    bool tableWritten = StdoutWritten();
    bool ok = true;  // every level loaded and its plays ran

    // Levels without data or a move budget are not played; their rows keep their places.
    std::vector<const KQLevelData*> playable;
    for (const LevelStatLevel& level : levels) {
        playable.push_back(level.data && KQLevelResultCalculator::HasMoveBudget(*level.data)
                               ? level.data.get()
                               : nullptr);
    }
    LevelStatProgress progress(static_cast<int>(levels.size()), options.plays);
    std::vector<LevelStatRow> rows;
    const auto writeRow = [&](size_t index, const LevelStatOutcome& outcome) {
        const LevelStatLevel& level = levels[index];
        if (!level.data) {
            rows.push_back(ErrorRow(level.name, level.error));
            ok = false;
        } else if (!playable[index]) {
            rows.push_back(ErrorRow(level.name, "not played: time mode or no moves"));
        } else {
            progress.EndLevel(static_cast<int>(index) + 1, level.name, outcome.seconds);
            rows.push_back(outcome.played ? MakeRow(level.name, outcome.plays, outcome.seconds)
                                          : ErrorRow(level.name, outcome.error));
            ok &= outcome.played;
        }
        WriteLevelStatTableRow(std::cout, rows.back(), width);
        tableWritten = StdoutWritten();
        return tableWritten;
    };
    if (tableWritten) {
        runner.RunLevels(
            playable, options.plays, seed,
            [&](size_t index, int done) {
                progress.PlayDone(static_cast<int>(index) + 1, levels[index].name, done);
            },
            writeRow, error);
    }

    std::string incomplete;
    if (rows.size() < levels.size()) {
        incomplete = std::string(!g_stop               ? "stopped: stdout cannot be written"
                                 : g_signal == SIGTERM ? "stopped by SIGTERM"
                                                       : "interrupted by SIGINT") +
                     " after " + std::to_string(rows.size()) + " of " +
                     std::to_string(levels.size()) + " levels";
        if (tableWritten) {
            std::cout << "incomplete: " << incomplete << "\n";
            tableWritten = StdoutWritten();
        }
    }
    ok &= tableWritten;
    if (!options.csvPath.empty()) {
        ok &= WriteTableFile(options.csvPath,
                             [&](std::ostream& out) { WriteLevelStatCsv(out, rows, incomplete); });
    }
    if (!options.jsonPath.empty()) {
        ok &= WriteTableFile(options.jsonPath, [&](std::ostream& out) {
            WriteLevelStatJson(out, seed, options.plays, rows, incomplete);
        });
    }
    if (g_stop && rows.size() < levels.size()) {
        return kInterruptedStatus;
    }
    return ok ? 0 : 1;
}
