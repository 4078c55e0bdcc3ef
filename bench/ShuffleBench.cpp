// Timing of the shuffle adjuster on a full 8 x 8 board of the six normal pieces without a
// possible move, handed over as the shuffle does: every cell and its object. Each iteration
// puts the objects back first.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQLevelData.h"
#include "Classes/MatchKernel/KQShuffleAdjuster.h"

namespace {

constexpr int32_t kSize = 8;

std::shared_ptr<KQCellMap> BoardWithoutMoves() {
    KQCellData5 record;
    record.m_iCellType = 1;
    KQCellMapData data;
    data.SetCellData(kSize, std::vector<KQCellData5>(kSize * kSize, record));
    std::shared_ptr<KQCellMap> map = KQCellMap::Create();
    map->Initialize(data, {});
    // A type comes back after six squares in a row and after three in a column, so no three
    // squares in a line hold two of a type: no swap lines anything up.
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            map->GetCell(x, y)->SetCellObject(KQObject::CreateObject(1 + (x + 2 * y) % 6));
        }
    }
    return map;
}

void BM_ArrangePossibleMove(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = BoardWithoutMoves();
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
