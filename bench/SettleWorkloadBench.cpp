// Settles of a level tester's play on a plain 8 x 8 board (tests/support/Data/SettleWorkload.h):
// each move a uniformly chosen legal swap on the board the previous moves left, then every
// step to rest. Only the swap and its steps are timed (manual time); picking the swap is
// not. Counters: cascades and pieces cleared per move, and the heap allocations of one
// settle, counted by the replaced global allocator below.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "support/Data/SettleWorkload.h"

namespace {

std::atomic<int64_t> g_allocations{0};

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace {

using testing_support::SettleWorkload;

// Moves played between two readings of the clock: one reading costs little beside a settle.
constexpr int32_t kBatch = 16;

void BM_SettleRandomMoves(benchmark::State& state) {
    const int32_t colours = static_cast<int32_t>(state.range(0));
    SettleWorkload game(colours, 1);
    SettleWorkload::Swap swaps[kBatch];
    int64_t moves = 0;
    int64_t cascades = 0;
    int64_t cleared = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        // The swaps of a batch cannot be picked ahead: each board follows from the last move.
        double seconds = 0;
        for (int32_t i = 0; i < kBatch; ++i) {
            swaps[i] = game.PickSwap();
            const int64_t allocationsBefore = g_allocations.load(std::memory_order_relaxed);
            const auto start = std::chrono::steady_clock::now();
            const SettleWorkload::Settle settle = game.Play(swaps[i]);
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            allocations += g_allocations.load(std::memory_order_relaxed) - allocationsBefore;
            cascades += settle.cascades;
            cleared += settle.cleared;
        }
        moves += kBatch;
        state.SetIterationTime(seconds);
    }
    const double played = static_cast<double>(moves);
    state.counters["cascades"] = static_cast<double>(cascades) / played;
    state.counters["cleared"] = static_cast<double>(cleared) / played;
    state.counters["allocs"] = static_cast<double>(allocations) / played;
    // Settles per second.
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_SettleRandomMoves)->Arg(6)->Arg(5)->UseManualTime();
// The first 1,024 moves of the same play, for instruction counts under a profiler: run
// bench/bench_settle --benchmark_filter=SettleFixedMoves/6 under valgrind --tool=callgrind
// --toggle-collect='testing_support::SettleWorkload::Play*'.
BENCHMARK(BM_SettleRandomMoves)
    ->Name("BM_SettleFixedMoves")
    ->Arg(6)
    ->Arg(5)
    ->Iterations(1024 / kBatch)
    ->UseManualTime();

}  // namespace
