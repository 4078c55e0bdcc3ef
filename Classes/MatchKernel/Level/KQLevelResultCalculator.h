#pragma once
// Plays a level to its end without any view, every move chosen by an erase strategy, and
// answers the level result. A tool for running levels outside play; it uses the calling
// thread's random sequence (KQRandom.h) and nothing shared with other threads.
//
//   KQLevelResultCalculator calculator;
//   if (calculator.Init(levelData)) result = calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"

class KQLevelData;
class KQLevelRuntime;
class KQCellMapStablizeStep;

class KQLevelResultCalculator {
public:
    // Collect-target progress summed over failed plays.
    struct TARGET_PROGRESS {
        int32_t collected = 0;
        int32_t total = 0;
    };

    // The world level row is id 10, show id 10, cloud id 1, every item available.
    KQLevelResultCalculator();
    ~KQLevelResultCalculator();
    // The runtime keeps a pointer to the row.
    KQLevelResultCalculator(const KQLevelResultCalculator&) = delete;
    KQLevelResultCalculator& operator=(const KQLevelResultCalculator&) = delete;

    // A new level runtime on a fresh player record and the row, without level progression
    // and without the move frames only a presentation plays; the runtime is kept when its
    // set-up succeeds, whose answer this is (false, logged, for a level that cannot be played).
    bool Init(const KQLevelData& levelData);
    // The level file read from the data package; false, with a log line, when it does not load.
    bool Init(const std::string& filePath);

    // Plays the level to its end (fatal before a successful Init) and answers its result.
    // A level without a move budget (time mode, or no moves) is not played: logged, its game
    // ended at once. A play still going after GetTurnLimit() turns (moves, shuffles and
    // hero-mode steps) ends there, logged, with the level's settle failed: a failed play.
    KQLEVEL_RESULT Calc(KQERASE_STRATEGY strategy);
    // Asked when a play runs out of moves short of its targets: true when it gave the level more
    // moves, and the play goes on. Unset, such a play ends.
    using PlayOn = std::function<bool(KQLevelRuntime& level)>;
    void SetPlayOn(PlayOn playOn) { m_kPlayOn = std::move(playOn); }
    // The turns a play may take: kMaxTurns unless set.
    int32_t GetTurnLimit() const { return m_iTurnLimit; }
    void SetTurnLimit(int32_t turns) { m_iTurnLimit = turns; }
    // The last play ran out of turns: it would not have ended.
    bool IsOutOfTurns() const { return m_bOutOfTurns; }
    // Moves mode with at least one move: a play of the level comes to an end.
    static bool HasMoveBudget(const KQLevelData& levelData);

    // The runtime played, null before Init.
    const std::shared_ptr<KQLevelRuntime>& GetLevelRuntime() const { return m_pLevelRuntime; }
    // Unfinished collect targets of failed plays: of the six normal piece types, and others.
    const TARGET_PROGRESS& GetNormalTargetProgress() const { return m_normalTargets; }
    const TARGET_PROGRESS& GetOtherTargetProgress() const { return m_otherTargets; }

private:
    // A real play takes its move budget and a shuffle or two (the demo levels at most 31
    // turns); a level with an absurd budget, or a board that keeps offering no move, would
    // play on for ever.
    static constexpr int32_t kMaxTurns = 10000;

    // Counts one more turn; past the limit false, logged, with the level's settle failed.
    bool TakeTurn();
    // Plays moves chosen by the strategy while the level takes them.
    void PlayMoves(KQERASE_STRATEGY strategy);
    // Out of moves short of the targets, and the play-on hook gave more.
    bool PlaysOn();
    // Follows the step's successors until none is left or the level cannot go on.
    void PlaySteps(std::shared_ptr<KQCellMapStablizeStep> step) const;
    void AddUnfinishedTargets();

    LEVEL_WORLD_TABLE_ENTRY m_kLevelEntry;
    std::shared_ptr<KQLevelRuntime> m_pLevelRuntime;
    TARGET_PROGRESS m_normalTargets;
    TARGET_PROGRESS m_otherTargets;
    PlayOn m_kPlayOn;
    int32_t m_iTurnLimit = kMaxTurns;
    int32_t m_iTurns = 0;
    bool m_bOutOfTurns = false;
};
