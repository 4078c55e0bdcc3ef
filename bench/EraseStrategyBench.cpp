// Timings of the automatic move choice, Init and GetNextMove, on a settled 8 x 8 board with
// a flower, ice, a nut, frozen squares and a climber, for a level collecting pieces of 3 and
// those obstacles. The possible-move search alone is the baseline.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"
#include "bench/BenchBoards.h"
#include "bench/BenchLevelRuntime.h"

namespace {

// No line stands; 15 swaps make one.
const std::vector<KQOBJECT_TYPE> kTypes = {
    3, 2,  4, 6, 1, 1,  5, 1,  //
    3, 5,  1, 5, 2, 1,  1, 4,  //
    4, 1,  2, 1, 5, 4,  1, 5,  //
    1, 2,  7, 6, 5, 1,  5, 5,  //
    4, 1,  2, 1, 2, 21, 4, 2,  //
    5, 1,  5, 3, 5, 6,  2, 1,  //
    5, 26, 6, 2, 3, 1,  5, 6,  //
    1, 5,  1, 5, 2, 4,  6, 5,  //
};

// Sets just the type and the total; other fields stay as the struct's own initialisation leaves
// them.
COLLECT_TARGET_INFO CollectTarget(KQOBJECT_TYPE type, int32_t total) {
    COLLECT_TARGET_INFO target;
    target.iCollectType = type;
    target.iTotalCount = total;
    return target;
}

// The level's initialiser runs before the constructor body, which needs it: the map is built for
// the level and then handed back to it through SetBoard.
struct StrategyBoard {
    std::shared_ptr<BenchLevelRuntime> level = std::make_shared<BenchLevelRuntime>(true);
    std::shared_ptr<KQCellMap> map;

    StrategyBoard() {
        map = BenchBoard(kTypes, level);
        level->SetBoard(map);
        // The board starts with four pieces of 3 and one each of 7 and 21, fewer than their totals
        // of 20, 3 and 2; the single 26 matches its total.
        level->SetCollectTargets({CollectTarget(3, 20), CollectTarget(7, 3), CollectTarget(21, 2),
                                  CollectTarget(26, 1)});
        map->GetCell(0, 7)->SetFrozen(true);
        map->GetCell(7, 7)->SetFrozen(true);
        map->GetObjectPtr(3, 5)->SetIsClimber(true);
    }
};

// The board is built and its moves counted before the clock starts. Each round times a new
// strategy's creation, Init, GetNextMove and destruction, in that order. The chosen move is not
// played here, and the seed is set once, so later rounds go on through the random sequence instead
// of repeating its start.
void RunStrategy(benchmark::State& state, KQERASE_STRATEGY kind) {
    StrategyBoard board;
    KQRandomSeed(1);
    state.counters["moves"] = static_cast<double>(board.map->FindAllPossibleMove(false).size());
    for (auto _ : state) {
        std::unique_ptr<KQEraseStrategy> strategy = KQEraseStrategy::Create(board.level, kind);
        benchmark::DoNotOptimize(strategy->Init());
        benchmark::DoNotOptimize(strategy->GetNextMove());
    }
}

// Searches with the same argument as the "moves" counter in RunStrategy, so that count also tells
// how many moves this time covers.
void BM_FindAllPossibleMoveOfStrategyBoard(benchmark::State& state) {
    StrategyBoard board;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.map->FindAllPossibleMove(false));
    }
}
BENCHMARK(BM_FindAllPossibleMoveOfStrategyBoard);

// The three wrappers differ in the strategy kind alone; board and seed are the same, which keeps
// their timings comparable.
void BM_EraseStrategyRandom(benchmark::State& state) {
    RunStrategy(state, KQERASE_STRATEGY_RANDOM);
}
BENCHMARK(BM_EraseStrategyRandom);

void BM_EraseStrategyTargetFirst(benchmark::State& state) {
    RunStrategy(state, KQERASE_STRATEGY_TARGET_FIRST);
}
BENCHMARK(BM_EraseStrategyTargetFirst);

void BM_EraseStrategyIntelligent(benchmark::State& state) {
    RunStrategy(state, KQERASE_STRATEGY_INTELLIGENT);
}
BENCHMARK(BM_EraseStrategyIntelligent);

}  // namespace
