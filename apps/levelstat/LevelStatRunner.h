#pragma once
// Plays levels many times on several threads. Play i of a level is seeded from (seed, i)
// alone, so the plays and their order in the answer are the same for any thread count. The
// workers take the plays of all levels from one queue, in level order, so that no level waits
// for the slowest play of the one before it.
//
//   LevelStatRunner runner(8);
//   runner.RunLevels(levels, 100, seed, {}, [](size_t level, const LevelStatOutcome& outcome) {
//       ...;  // in level order, as soon as the level and those before it are done
//       return true;
//   }, error);

#include <atomic>
#include <cstddef>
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

// The outcome of one level's plays.
struct LevelStatOutcome {
    bool played = false;  // every play came to its end
    std::vector<LevelPlay> plays;
    std::string error;   // why not, as Run gives it; empty for a level not to be played
    double seconds = 0;  // from its first play begun to its last one ended
};

class LevelStatRunner {
public:
    // 0 threads: one per core.
    explicit LevelStatRunner(int threads);

    // Called with the number of plays done so far, from one thread at a time.
    using Progress = std::function<void(int done)>;
    // Called with the level's index and the number of its plays done so far, from one thread
    // at a time.
    using LevelProgress = std::function<void(size_t level, int done)>;
    // Called with each level's index and outcome, from one thread at a time; false ends the
    // sweep: no more plays begin and no more levels are reported.
    using LevelDone = std::function<bool(size_t level, const LevelStatOutcome& outcome)>;

    // Plays the level the number of times with the target-first strategy, each play on its
    // own copy of the level. False, with the reason, when the level cannot be played
    // ("not played: " and the level check's reason, no play run), when a play could not be
    // set up, stopped on an error, or did not come to its end (its board never came to rest,
    // or it ran out of turns); the other plays then stop too. False with "stopped" when the
    // stop flag was set before every play had run.
    bool Run(const KQLevelData& level, int plays, uint64_t seed, const Progress& progress,
             std::vector<LevelPlay>& outcomes, std::string& error) const;

    // Plays each level as Run does, the plays of all levels from one queue. A null level is
    // not played: it is reported with no plays and no error. Each level is reported in level
    // order as soon as it and every level before it are done. False with "stopped" when the
    // stop flag or a report ended the sweep before every level was reported.
    bool RunLevels(const std::vector<const KQLevelData*>& levels, int plays, uint64_t seed,
                   const LevelProgress& progress, const LevelDone& done, std::string& error) const;

    int GetThreadCount() const { return m_iThreads; }
    // A flag that another thread or a signal handler may set: plays not yet begun are not
    // begun. Null (the default): none.
    void SetStopFlag(const std::atomic<bool>* stop) { m_pStop = stop; }

    // The index in RunLevels of the level whose play the calling thread runs; -1 when none.
    static int PlayingLevel();

    // Prepares the calling thread for play i: the lrand48 sequence and the square-pick
    // twister seeded from (seed, i), object ids from 1.
    static void SeedPlay(uint64_t seed, int index);

private:
    int m_iThreads;
    const std::atomic<bool>* m_pStop = nullptr;
};
