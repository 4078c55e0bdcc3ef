// Timing of one full move on a plain six-colour 8 x 8 board whose top row generates: a
// legal swap, every cascade step with its records and fill until the board is stable, the
// end step and what follows it, as the presentation asks for them. The board is rebuilt
// off the clock for every move; batches of moves cycle through kSeeds seeds of the new
// pieces, so the counters give the average number of steps and cascades of a move.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "bench/BenchLevelRuntime.h"

namespace {

constexpr int32_t kSize = 8;
constexpr int32_t kColours = 6;
// A move that has not settled after this many steps has gone wrong.
constexpr int32_t kMaxSteps = 1000;
// Moves timed between two stops of the clock, and the seeds of their new pieces.
constexpr int32_t kBatch = 32;
constexpr int64_t kSeeds = 256;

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
                                   const std::shared_ptr<KQLevelRuntimeBase>& level) {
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

    // The swap: of the layout's possible moves the one from the first square (the order of
    // the moves follows runtime ids, which differ from run to run).
    std::shared_ptr<KQCellMap> map = BoardOf(layout, level);
    const KQPossibleMoveList moves = map->FindAllPossibleMove(false);
    if (moves.empty()) {
        state.SkipWithError("the layout has no move");
        return;
    }
    auto squareOf = [](const KQOBJECT_POSSIBLEMOVE& move) {
        return move.m_pObject->GetParentCell()->GetIndex();
    };
    const KQOBJECT_POSSIBLEMOVE& first = *std::min_element(
        moves.begin(), moves.end(),
        [&](const KQOBJECT_POSSIBLEMOVE& a, const KQOBJECT_POSSIBLEMOVE& b) {
            return squareOf(a) < squareOf(b) ||
                   (squareOf(a) == squareOf(b) && a.m_kDestIndex < b.m_kDestIndex);
        });
    const KQCELLINDEX from = squareOf(first);
    const KQCELLINDEX to = first.m_kDestIndex;

    struct Game {
        std::shared_ptr<KQCellMap> map;
        std::shared_ptr<KQCellMapController> controller;
    };
    std::vector<Game> games;
    int64_t steps = 0;
    int64_t cascades = 0;
    int64_t moveCount = 0;
    int64_t batchCount = 0;
    for (auto _ : state) {
        // The boards of a batch are made, and the previous ones go, while the clock is
        // stopped; stopping it for every move would cost more than a move.
        state.PauseTiming();
        games.assign(kBatch, {});
        for (Game& game : games) {
            game.map = BoardOf(layout, level);
            game.controller = KQCellMapController::Create();
            game.controller->Init(level, game.map);
        }
        KQRandomSeed(static_cast<long>(1 + batchCount++ % kSeeds));
        state.ResumeTiming();

        for (Game& game : games) {
            level->SetBoard(game.map);
            if (game.controller->SwitchCell(from, to) != KQCellMapController::kSwitchAccepted) {
                state.SkipWithError("the swap was not accepted");
                return;
            }
            int32_t moveSteps = 0;
            for (std::shared_ptr<KQCellMapStablizeStep> step =
                     game.controller->Stablize(true, true);
                 step; step = step->Stablize()) {
                cascades += step->GetStepType() == KQSTABLIZE_STEP_TYPE_STABLIZE;
                if (++moveSteps > kMaxSteps) {
                    state.SkipWithError("the move does not settle");
                    return;
                }
            }
            steps += moveSteps;
            ++moveCount;
        }
    }
    const double played = static_cast<double>(moveCount);
    state.counters["steps"] = static_cast<double>(steps) / played;
    state.counters["cascades"] = static_cast<double>(cascades) / played;
    // Settles per second.
    state.SetItemsProcessed(moveCount);
}
BENCHMARK(BM_SettleOneMove);

}  // namespace
