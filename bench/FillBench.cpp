// Timing of one fill of a full 8 x 8 board of the six normal pieces (the top row
// generating) after a line of three was erased: across a row (one frame) or down a column
// (three frames). Each fill works on a fresh clone.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapFillStrategy.h"
#include "bench/BenchBoards.h"
#include "bench/BenchLevelRuntime.h"

namespace {

// state.range(0): 0 the line lay across row 4 (columns 2 to 4), 1 down column 3 (rows 3
// to 5). The boards are prepared in batches with the clock stopped, so that stopping it
// (a system call) costs little per fill.
void BM_FillAfterLineOfThree(benchmark::State& state) {
    constexpr size_t kBatch = 16;
    const bool down = state.range(0) == 1;
    const std::shared_ptr<KQCellMap> source = BenchBoard(BenchStripedTypes());
    const std::shared_ptr<KQLevelRuntimeBase> level = std::make_shared<BenchLevelRuntime>(false);
    KQRandomSeed(7);
    std::vector<std::shared_ptr<KQCellMap>> boards(kBatch);
    size_t next = kBatch;
    int32_t frames = 0;
    for (auto _ : state) {
        if (next == kBatch) {
            state.PauseTiming();
            for (std::shared_ptr<KQCellMap>& board : boards) {
                board = source->Clone();
                for (int32_t i = 0; i < 3; ++i) {
                    board->GetCell(down ? 3 : 2 + i, down ? 3 + i : 4)->SetCellObject(nullptr);
                }
            }
            next = 0;
            state.ResumeTiming();
        }
        KQCellMapFillStrategy2 fill(boards[next++], level);
        const KQOBJECT_FRAMES result = fill.Fill();
        frames = result.m_iFrameCount;
        benchmark::DoNotOptimize(result.m_aFrames.data());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FillAfterLineOfThree)->ArgName("down")->Arg(0)->Arg(1);

}  // namespace
