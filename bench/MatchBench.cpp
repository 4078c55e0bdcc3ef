// Timings of match detection and the possible-move search on a full 8 x 8 board of the six
// normal pieces.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "bench/BenchBoards.h"

namespace {

constexpr int32_t kSize = kBenchBoardSize;
constexpr long kColours = 6;

// A full board of random pieces (fixed seed). A settled board has no line of three, as
// after every move; an unsettled one keeps whatever lines the draw gives.
std::shared_ptr<KQCellMap> RandomBoard(bool settled) {
    KQRandomSeed(20261226);
    std::vector<KQOBJECT_TYPE> types(kSize * kSize);
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            KQOBJECT_TYPE& type = types[x + y * kSize];
            do {
                type = static_cast<KQOBJECT_TYPE>(KQRandomNext() % kColours) + 1;
            } while (settled && ((x >= 2 && types[x - 1 + y * kSize] == type &&
                                  types[x - 2 + y * kSize] == type) ||
                                 (y >= 2 && types[x + (y - 1) * kSize] == type &&
                                  types[x + (y - 2) * kSize] == type)));
        }
    }
    return BenchBoard(types);
}

void BM_FindAllErasableObjectsSettled(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = RandomBoard(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->FindAllErasableObjects(false, false));
    }
}
BENCHMARK(BM_FindAllErasableObjectsSettled);

void BM_FindAllErasableObjectsWithLines(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = RandomBoard(false);
    state.counters["sets"] = static_cast<double>(map->FindAllErasableObjects(false, false).size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->FindAllErasableObjects(false, false));
    }
}
BENCHMARK(BM_FindAllErasableObjectsWithLines);

void BM_FindAllPossibleMoveSettled(benchmark::State& state) {
    std::shared_ptr<KQCellMap> map = RandomBoard(true);
    state.counters["moves"] = static_cast<double>(map->FindAllPossibleMove(false).size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->FindAllPossibleMove(false));
    }
}
BENCHMARK(BM_FindAllPossibleMoveSettled);

}  // namespace
