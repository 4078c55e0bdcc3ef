#include "apps/levelstat/LevelStatRunner.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelCheck.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapFillStrategy.h"

namespace {

// SplitMix64's finaliser: neighbouring inputs give unrelated outputs.
uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// One play on the calling thread; the reason when it could not be played.
std::string Play(const KQLevelData& level, uint64_t seed, int index, LevelPlay& outcome) {
    try {
        LevelStatRunner::SeedPlay(seed, index);
        KQLevelResultCalculator calculator;
        if (!calculator.Init(level)) {
            return "the level runtime could not be set up";
        }
        outcome.result = calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST);
        outcome.movesUsed = calculator.GetLevelRuntime()->GetMoveUsed();
        // A failed play, in the figures, is one the player lost; these the level lost.
        if (calculator.IsOutOfTurns()) {
            return "the play did not end after " + std::to_string(calculator.GetTurnLimit()) +
                   " turns";
        }
        if (calculator.GetLevelRuntime()->IsSettleFailed()) {
            return "the board did not come to rest";
        }
        return "";
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

}  // namespace

LevelStatRunner::LevelStatRunner(int threads)
    : m_iThreads(threads > 0 ? threads
                             : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))) {
}

bool LevelStatRunner::Run(const KQLevelData& level, int plays, uint64_t seed,
                          const Progress& progress, std::vector<LevelPlay>& outcomes,
                          std::string& error) const {
    outcomes.clear();
    error = KQLevelCheck::FindProblem(level);
    if (!error.empty()) {
        error = "not played: " + error;
        return false;
    }
    outcomes.assign(static_cast<size_t>(plays), LevelPlay{});
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;  // guards done, error and the progress calls
    int done = 0;

    auto stopped = [this] { return m_pStop && m_pStop->load(); };
    auto work = [&] {
        for (int index = next++; index < plays && !stop && !stopped(); index = next++) {
            std::string reason = Play(level, seed, index, outcomes[static_cast<size_t>(index)]);
            std::lock_guard<std::mutex> lock(mutex);
            if (!reason.empty()) {
                if (error.empty()) {
                    error = "play " + std::to_string(index) + ": " + reason;
                }
                stop = true;
                continue;
            }
            ++done;
            if (progress) {
                progress(done);
            }
        }
    };
    // Workers of their own even for one thread, so that the caller's random state stays.
    std::vector<std::thread> workers;
    for (int i = 0; i < std::min(m_iThreads, plays); ++i) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (error.empty() && done < plays) {
        error = "stopped";
    }
    return error.empty();
}

void LevelStatRunner::SeedPlay(uint64_t seed, int index) {
    const uint64_t playSeed = Mix(seed ^ Mix(static_cast<uint64_t>(index)));
    KQRandomSeed(static_cast<long>(playSeed & 0xFFFFFFFFu));
    KQSetTwisterSeed(static_cast<uint32_t>(playSeed >> 32));
    // Orders among the board's objects follow their ids.
    KQObject::SetNextID(1);
    // The fill's alternation between diagonals carries over from the thread's last play.
    KQCellMapFillStrategy2::ResetDiagonalChoice();
}
