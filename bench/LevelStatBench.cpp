// The demo sweep as kq_levelstat plays it: every playable level of the demo world table and
// of the demo live events, 100 plays of each with the target-first strategy, the plays of all
// levels shared by one thread or by eight. Items per second are plays per second.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "apps/levelstat/LevelStatLevels.h"
#include "apps/levelstat/LevelStatRunner.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

namespace fs = std::filesystem;

// Plays of each level per sweep, kq_levelstat's default.
constexpr int kPlaysPerLevel = 100;

// The game's log lines would dominate the output; errors still show.
void ErrorsOnly(int level, const char* text) {
    if (level == 2) {
        std::fprintf(stderr, "%s\n", text);
    }
}

// The sweep's levels, loaded once; empty, with the reason, when the demo tree does not load.
const std::vector<LevelStatLevel>& DemoLevels(std::string& error) {
    static std::string loadError;
    static const std::vector<LevelStatLevel> levels = [] {
        std::vector<LevelStatLevel> loaded;
        std::vector<std::string> skipped;  // the demo tree has both event archives
        const fs::path writable =
            fs::temp_directory_path() / ("bench_levelstat-" + std::to_string(getpid()));
        if (!LoadWorldTableLevels(KQ_DEMO_ASSET_ROOT, writable.string(), loaded, loadError) ||
            !LoadEventArchiveLevels(loaded, skipped, loadError)) {
            loaded.clear();
        }
        std::error_code ignored;
        fs::remove_all(writable, ignored);
        std::vector<LevelStatLevel> playable;
        for (LevelStatLevel& level : loaded) {
            if (level.data && KQLevelResultCalculator::HasMoveBudget(*level.data)) {
                playable.push_back(std::move(level));
            }
        }
        return playable;
    }();
    error = loadError;
    return levels;
}

void BM_LevelStatDemoSweep(benchmark::State& state) {
    QorRedirectLog(ErrorsOnly);
    std::string error;
    const std::vector<LevelStatLevel>& levels = DemoLevels(error);
    if (levels.empty()) {
        state.SkipWithError(("the demo levels do not load: " + error).c_str());
        QorRedirectLog(nullptr);
        return;
    }
    const LevelStatRunner runner(static_cast<int>(state.range(0)));
    std::vector<const KQLevelData*> sweep;
    for (const LevelStatLevel& level : levels) {
        sweep.push_back(level.data.get());
    }
    for (auto _ : state) {
        std::string failed;
        const bool swept = runner.RunLevels(
            sweep, kPlaysPerLevel, 1, {},
            [&](size_t index, const LevelStatOutcome& outcome) {
                if (!outcome.played) {
                    failed = levels[index].name + ": " + outcome.error;
                }
                benchmark::DoNotOptimize(outcome.plays.data());
                return failed.empty();
            },
            error);
        if (!swept || !failed.empty()) {
            state.SkipWithError((failed.empty() ? error : failed).c_str());
            QorRedirectLog(nullptr);
            return;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.SetItemsProcessed(state.iterations() * kPlaysPerLevel *
                            static_cast<int64_t>(levels.size()));
    QorRedirectLog(nullptr);
}

BENCHMARK(BM_LevelStatDemoSweep)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
