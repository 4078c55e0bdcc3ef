#pragma once
// The random erase strategy: the possible moves in a random order drawn from the thread's
// KQRandomNext sequence (reproducible under KQRandomSeed).

#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"

class KQEraseStrategyRandom : public KQEraseStrategy {
public:
    using KQEraseStrategy::KQEraseStrategy;

    // For each index i from 1 on, the move at i is exchanged with the move at
    // KQRandomNext() % (i + 1). True.
    bool SortNextMove() override;
};
