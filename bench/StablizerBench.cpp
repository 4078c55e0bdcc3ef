// Timing of one stabilizer pass on a full 8 x 8 board of the six normal pieces with a few
// lines (a line of three, a line of four and an L). Each iteration works on a fresh clone.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapStablizer.h"
#include "bench/BenchBoards.h"
#include "bench/BenchLevelRuntime.h"

namespace {

std::shared_ptr<KQCellMap> BoardWithLines() {
    std::shared_ptr<KQCellMap> map = BenchBoard(BenchStripedTypes());
    auto place = [&](int32_t x, int32_t y, KQOBJECT_TYPE type) {
        map->GetCell(x, y)->SetCellObject(KQObject::CreateObject(type));
    };
    for (int32_t x = 1; x <= 3; ++x) {
        place(x, 1, 1);
    }
    for (int32_t y = 3; y <= 6; ++y) {
        place(6, y, 2);
    }
    for (int32_t i = 0; i < 3; ++i) {
        place(0, 4 + i, 3);
        place(i, 6, 3);
    }
    return map;
}

void BM_StablizerPass(benchmark::State& state) {
    const std::shared_ptr<KQCellMap> source = BoardWithLines();
    const std::shared_ptr<KQLevelRuntimeBase> level = std::make_shared<BenchLevelRuntime>(true);
    std::shared_ptr<KQCellMap> map;
    std::shared_ptr<KQCellMapController> controller;
    size_t sets = 0;
    for (auto _ : state) {
        // The previous board goes while the clock is stopped.
        state.PauseTiming();
        map = source->Clone();
        controller = KQCellMapController::Create();
        controller->Init(level, map);
        state.ResumeTiming();

        KQCellMapStablizer stablizer(controller, level, map);
        benchmark::DoNotOptimize(stablizer.Stablize(true));
        stablizer.ApplyNewGenObjects();
        sets = stablizer.GetErasedObjects().size();
    }
    state.counters["sets"] = static_cast<double>(sets);
}
BENCHMARK(BM_StablizerPass);

}  // namespace
