// Timings of the puzzle core's board queries and rules.

#include <benchmark/benchmark.h>

#include <memory>

#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQLevelData.h"
#include "Classes/MatchKernel/KQLevelRuntime.h"
#include "bench/BenchLevelRuntime.h"

namespace {

// 8 x 8 ordinary squares with the six normal pieces in diagonal stripes (no matches).
std::shared_ptr<KQCellMap> FullBoard(const std::shared_ptr<KQLevelRuntime>& level) {
    KQCellData5 record;
    record.m_iCellType = 1;
    KQCellMapData data;
    data.SetCellData(8, std::vector<KQCellData5>(64, record));
    std::shared_ptr<KQCellMap> map = KQCellMap::Create();
    map->Initialize(data, level);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            map->GetCell(x, y)->SetCellObject(KQObject::CreateObject(1 + (x + 2 * y) % 6));
        }
    }
    return map;
}

void BM_CellMapFindAllMovableObjects(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = FullBoard({});
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->FindAllMovableObjects());
    }
}
BENCHMARK(BM_CellMapFindAllMovableObjects);

void BM_CellMapObjectsAroundARow(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = FullBoard({});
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
    std::shared_ptr<KQCellMap> map = FullBoard({});
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->Clone());
    }
}
BENCHMARK(BM_CellMapClone);

void BM_CellMapSaveAndRestore(benchmark::State& state) {
    auto level = std::make_shared<BenchLevelRuntime>(false);
    std::shared_ptr<KQCellMap> map = FullBoard(level);
    for (auto _ : state) {
        Json::Value saved = map->toJSON();
        benchmark::DoNotOptimize(map->TryParse(saved));
    }
}
BENCHMARK(BM_CellMapSaveAndRestore);

}  // namespace
