#include "apps/levelstat/LevelStatRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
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

// The index of the level whose play the thread runs; -1 when none.
thread_local int t_playingLevel = -1;

// Where one level of a sweep stands.
struct LevelState {
    LevelStatOutcome outcome;
    int finished = 0;  // plays ended or skipped
    int done = 0;      // plays that came to their end
    bool failed = false;
    bool begun = false;
    bool ready = false;  // to be reported
    std::chrono::steady_clock::time_point start;
};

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
    bool played = false;
    std::string reason;
    const bool reported = RunLevels(
        {&level}, plays, seed,
        [&progress](size_t, int done) {
            if (progress) {
                progress(done);
            }
        },
        [&](size_t, const LevelStatOutcome& outcome) {
            played = outcome.played;
            reason = outcome.error;
            if (played) {
                outcomes = outcome.plays;
            }
            return true;
        },
        error);
    if (reported) {
        error = reason;
    }
    return reported && played;
}

int LevelStatRunner::PlayingLevel() {
    return t_playingLevel;
}

bool LevelStatRunner::RunLevels(const std::vector<const KQLevelData*>& levels, int plays,
                                uint64_t seed, const LevelProgress& progress, const LevelDone& done,
                                std::string& error) const {
    error.clear();
    std::vector<LevelState> states(levels.size());
    // Play item of the queue is play item % plays of level queued[item / plays].
    std::vector<size_t> queued;
    for (size_t index = 0; index < levels.size(); ++index) {
        LevelState& state = states[index];
        if (!levels[index]) {
            state.ready = true;
            continue;
        }
        const std::string problem = KQLevelCheck::FindProblem(*levels[index]);
        if (!problem.empty()) {
            state.outcome.error = "not played: " + problem;
            state.ready = true;
        } else if (plays <= 0) {
            state.outcome.played = true;
            state.ready = true;
        } else {
            state.outcome.plays.assign(static_cast<size_t>(plays), LevelPlay{});
            queued.push_back(index);
        }
    }
    const long long total = static_cast<long long>(queued.size()) * std::max(plays, 0);
    std::atomic<long long> next{0};
    std::atomic<bool> halted{false};  // a report ended the sweep
    std::mutex mutex;                 // guards the levels' states, the reports and the progress
    size_t reported = 0;

    // Under the lock: every level now ready that follows the ones reported.
    auto report = [&] {
        while (reported < states.size() && states[reported].ready && !halted) {
            LevelState& state = states[reported];
            if (!done(reported, state.outcome)) {
                halted = true;
            }
            std::vector<LevelPlay>().swap(state.outcome.plays);
            ++reported;
        }
    };
    auto stopped = [this, &halted] { return halted || (m_pStop && m_pStop->load()); };
    auto work = [&] {
        for (long long item = next++; item < total && !stopped(); item = next++) {
            const size_t index = queued[static_cast<size_t>(item / plays)];
            const int play = static_cast<int>(item % plays);
            LevelState& state = states[index];
            bool skip = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // The first failed play stops the level's others.
                skip = state.failed;
                if (!state.begun) {
                    state.begun = true;
                    state.start = std::chrono::steady_clock::now();
                }
            }
            std::string reason;
            if (!skip) {
                t_playingLevel = static_cast<int>(index);
                reason = Play(*levels[index], seed, play,
                              state.outcome.plays[static_cast<size_t>(play)]);
                t_playingLevel = -1;
            }
            std::lock_guard<std::mutex> lock(mutex);
            if (!skip && !reason.empty() && !state.failed) {
                state.failed = true;
                state.outcome.error = "play " + std::to_string(play) + ": " + reason;
            } else if (!skip && reason.empty()) {
                ++state.done;
                if (progress) {
                    progress(index, state.done);
                }
            }
            if (++state.finished == plays) {
                state.outcome.played = !state.failed;
                state.outcome.seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - state.start)
                        .count();
                state.ready = true;
                report();
            }
        }
    };
    {
        std::lock_guard<std::mutex> lock(mutex);
        report();  // the levels before the first one to be played
    }
    // Workers of their own even for one thread, so that the caller's random state stays.
    std::vector<std::thread> workers;
    for (long long i = 0; i < std::min<long long>(m_iThreads, total); ++i) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (reported < states.size()) {
        error = "stopped";
        return false;
    }
    return true;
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
