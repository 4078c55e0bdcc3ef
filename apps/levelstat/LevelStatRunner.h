#pragma once
// Plays one level many times on several threads. Play i is seeded from (seed, i) alone, so
// the plays and their order in the answer are the same for any thread count.
//
//   LevelStatRunner runner(8);
//   std::vector<LevelPlay> plays;
//   if (runner.Run(levelData, 100, seed, {}, plays, error)) ...

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"

class KQLevelData;

// The outcome of one play.
struct LevelPlay {
    KQLEVEL_RESULT result;
    int32_t movesUsed = 0;  // accepted swaps
};

class LevelStatRunner {
public:
    // 0 threads: one per core.
    explicit LevelStatRunner(int threads);

    // Called with the number of plays done so far, from one thread at a time.
    using Progress = std::function<void(int done)>;

    // Plays the level the number of times with the target-first strategy, each play on its
    // own copy of the level. False, with the reason, when the level cannot be played
    // ("not played: " and the level check's reason, no play run), when a play could not be
    // set up, stopped on an error, or did not come to its end (its board never came to rest,
    // or it ran out of turns); the other plays then stop too. False with "stopped" when the
    // stop flag was set before every play had run.
    bool Run(const KQLevelData& level, int plays, uint64_t seed, const Progress& progress,
             std::vector<LevelPlay>& outcomes, std::string& error) const;

    int GetThreadCount() const { return m_iThreads; }
    // A flag that another thread or a signal handler may set: plays not yet begun are not
    // begun. Null (the default): none.
    void SetStopFlag(const std::atomic<bool>* stop) { m_pStop = stop; }

    // Prepares the calling thread for play i: the lrand48 sequence and the square-pick
    // twister seeded from (seed, i), object ids from 1.
    static void SeedPlay(uint64_t seed, int index);

private:
    int m_iThreads;
    const std::atomic<bool>* m_pStop = nullptr;
};
