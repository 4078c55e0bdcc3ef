// Whole plays of a 30-move demo level with the target-first strategy, as kq_levelstat runs
// them: on one thread and on every core. Items per second are plays per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "apps/levelstat/LevelStatRunner.h"
#include "libQorSDK/core/file/QorNativeFile.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kPlaysPerRun = 64;

// The game's log lines would dominate the output; errors still show.
void ErrorsOnly(int level, const char* text) {
    if (level == 2) {
        std::fprintf(stderr, "%s\n", text);
    }
}

void BM_LevelStatPlays(benchmark::State& state) {
    QorRedirectLog(ErrorsOnly);
    KQLevelData level;
    QorNativeFile file;
    if (!file.Open(KQ_BENCH_LEVEL, "rb") || !level.Load(&file)) {
        state.SkipWithError("the demo level file does not load");
        return;
    }
    const LevelStatRunner runner(static_cast<int>(state.range(0)));
    std::vector<LevelPlay> plays;
    std::string error;
    for (auto _ : state) {
        if (!runner.Run(level, kPlaysPerRun, 1, {}, plays, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(plays.data());
    }
    state.SetItemsProcessed(state.iterations() * kPlaysPerRun);
    QorRedirectLog(nullptr);
}

BENCHMARK(BM_LevelStatPlays)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(8)  // the machine the target of 1,000 plays per second is set for
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
