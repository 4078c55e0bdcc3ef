// Timing of the shuffle adjuster on a full 8 x 8 board of the six normal pieces without a
// possible move, handed over as the shuffle does: every cell and its object. Each iteration
// puts the objects back first.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQShuffleAdjuster.h"
#include "bench/BenchBoards.h"

namespace {

void BM_ArrangePossibleMove(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = BenchBoard(BenchStripedTypes());
    const KQCellList cells = map->FindAllCells();
    KQOBJECTS_WITH_POS placed;
    for (const std::shared_ptr<KQCell>& cell : cells) {
        placed.emplace_back(cell->GetCellObject());
    }
    if (!map->FindAllPossibleMove(false).empty()) {
        state.SkipWithError("the board has a possible move");
        return;
    }
    for (auto _ : state) {
        KQOBJECTS_WITH_POS objects = placed;
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->SetCellObject(objects[i].m_pObject);
        }
        KQShuffleAdjuster adjuster(map, cells, objects);
        benchmark::DoNotOptimize(adjuster.ArrangePossibleMove());
    }
}
BENCHMARK(BM_ArrangePossibleMove);

}  // namespace
