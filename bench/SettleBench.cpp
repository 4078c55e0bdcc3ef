// Timing of one full move on a plain six-colour 8 x 8 board whose top row generates: a
// legal swap, every cascade step with its records and fill until the board is stable, the
// end step and what follows it, as the presentation asks for them. The board is rebuilt
// off the clock for every move; the new pieces differ from move to move, so the counters
// give the average number of steps and cascades of a move.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQCellMapController.h"
#include "Classes/MatchKernel/KQLevelData.h"
#include "Classes/MatchKernel/KQRandom.h"
#include "Classes/MatchKernel/KQRuntimeTypes.h"
#include "bench/BenchLevelRuntime.h"

namespace {

constexpr int32_t kSize = 8;
constexpr int32_t kColours = 6;
// A move that has not settled after this many steps has gone wrong.
constexpr int32_t kMaxSteps = 1000;

// Piece types row by row: random, but never a third of a type in a row or column.
std::vector<KQOBJECT_TYPE> StableLayout() {
    std::vector<KQOBJECT_TYPE> types(kSize * kSize);
    auto at = [&types](int32_t x, int32_t y) { return types[x + y * kSize]; };
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            KQOBJECT_TYPE type = 0;
            do {
                type = 1 + static_cast<KQOBJECT_TYPE>(KQRandomNext() % kColours);
            } while ((x >= 2 && at(x - 1, y) == type && at(x - 2, y) == type) ||
                     (y >= 2 && at(x, y - 1) == type && at(x, y - 2) == type));
            types[x + y * kSize] = type;
        }
    }
    return types;
}

std::shared_ptr<KQCellMap> BoardOf(const std::vector<KQOBJECT_TYPE>& types,
                                   const std::shared_ptr<KQLevelRuntime>& level) {
    std::vector<KQCellData5> cells(kSize * kSize);
    for (int32_t i = 0; i < kSize * kSize; ++i) {
        cells[i].m_iCellType = 1;
        cells[i].m_bIsGenCell = i < kSize;
    }
    KQCellMapData data;
    data.SetCellData(kSize, cells);
    std::shared_ptr<KQCellMap> map = KQCellMap::Create();
    map->Initialize(data, level);
    for (int32_t i = 0; i < kSize * kSize; ++i) {
        map->GetCell(i % kSize, i / kSize)->SetCellObject(KQObject::CreateObject(types[i]));
    }
    return map;
}

void BM_SettleOneMove(benchmark::State& state) {
    KQRandomSeed(1);
    const std::vector<KQOBJECT_TYPE> layout = StableLayout();
    const std::shared_ptr<BenchLevelRuntime> level = std::make_shared<BenchLevelRuntime>(true);

    // The swap: the first possible move of the layout.
    std::shared_ptr<KQCellMap> map = BoardOf(layout, level);
    const KQPossibleMoveList moves = map->FindAllPossibleMove(false);
    if (moves.empty()) {
        state.SkipWithError("the layout has no move");
        return;
    }
    const KQCELLINDEX from = moves.front().m_pObject->GetParentCell()->GetIndex();
    const KQCELLINDEX to = moves.front().m_kDestIndex;

    std::shared_ptr<KQCellMapController> controller;
    int64_t steps = 0;
    int64_t cascades = 0;
    for (auto _ : state) {
        // The previous board goes while the clock is stopped.
        state.PauseTiming();
        map = BoardOf(layout, level);
        level->SetBoard(map);
        controller = KQCellMapController::Create();
        controller->Init(level, map);
        state.ResumeTiming();

        if (controller->SwitchCell(from, to) != KQCellMapController::kSwitchAccepted) {
            state.SkipWithError("the swap was not accepted");
            return;
        }
        int32_t moveSteps = 0;
        for (std::shared_ptr<KQCellMapStablizeStep> step = controller->Stablize(true, true); step;
             step = step->Stablize()) {
            cascades += step->GetStepType() == KQSTABLIZE_STEP_TYPE_STABLIZE;
            if (++moveSteps > kMaxSteps) {
                state.SkipWithError("the move does not settle");
                return;
            }
        }
        steps += moveSteps;
    }
    const double moveCount = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(steps) / moveCount;
    state.counters["cascades"] = static_cast<double>(cascades) / moveCount;
    state.counters["settles"] = benchmark::Counter(moveCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SettleOneMove);

}  // namespace
