// Timings of the puzzle core's board queries and rules.

#include <benchmark/benchmark.h>

#include <memory>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "bench/BenchBoards.h"
#include "bench/BenchLevelRuntime.h"

namespace {

void BM_CellMapFindAllMovableObjects(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = BenchBoard(BenchStripedTypes());
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->FindAllMovableObjects());
    }
}
BENCHMARK(BM_CellMapFindAllMovableObjects);

void BM_CellMapObjectsAroundARow(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = BenchBoard(BenchStripedTypes());
    // Row 3 has a row on either side, so the neighbours to find lie in rows 2 and 4 besides the
    // row itself.
    KQObjectSet row;
    for (int x = 0; x < 8; ++x) {
        row.insert(map->GetObjectPtr(x, 3));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->FindObjectsAoundObjectsIn8Dir(row));
    }
}
BENCHMARK(BM_CellMapObjectsAroundARow);

void BM_CellMapClone(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = BenchBoard(BenchStripedTypes());
    for (auto _ : state) {
        // The copy is a temporary that goes at the end of this statement, so the time includes
        // releasing it as well as making it.
        benchmark::DoNotOptimize(map->Clone());
    }
}
BENCHMARK(BM_CellMapClone);

void BM_CellMapSaveAndRestore(benchmark::State& state) {
    // The level is made before the board and held here for the whole run, so both outlast the loop
    // and neither is timed.
    auto level = std::make_shared<BenchLevelRuntime>(false);
    std::shared_ptr<KQCellMap> map = BenchBoard(BenchStripedTypes(), level);
    for (auto _ : state) {
        Json::Value saved = map->toJSON();
        // Restoring goes into the same map that was just saved, so each later iteration saves the
        // state the previous restore left. The time covers both directions and the JSON value
        // between them.
        benchmark::DoNotOptimize(map->TryParse(saved));
    }
}
BENCHMARK(BM_CellMapSaveAndRestore);

}  // namespace
