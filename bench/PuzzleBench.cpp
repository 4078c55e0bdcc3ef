// Timings of the puzzle core's board queries and rules.

#include <benchmark/benchmark.h>

#include <memory>

#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQLevelData.h"

namespace {

std::shared_ptr<KQCellMap> FullBoard() {
    KQCellData5 record;
    record.m_iCellType = 1;
    KQCellMapData data;
    data.SetCellData(8, std::vector<KQCellData5>(64, record));
    std::shared_ptr<KQCellMap> map = KQCellMap::Create();
    map->Initialize(data, {});
    return map;
}

void BM_CellMapFindAllEmptyValidCell(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = FullBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->FindAllEmptyValidCell());
    }
}
BENCHMARK(BM_CellMapFindAllEmptyValidCell);

}  // namespace
