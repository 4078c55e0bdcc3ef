/*
 * Shuffles the possible moves in place by a Fisher-Yates pass; a list of zero or one move stays
 * untouched.
 */
#include "KQEraseStrategyRandom.h"

#include <utility>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"

bool KQEraseStrategyRandom::SortNextMove() {
    for (size_t i = 1; i < m_aPossibleMoves.size(); ++i) {
        const size_t j = static_cast<size_t>(KQRandomNext()) % (i + 1);
        std::swap(m_aPossibleMoves[i], m_aPossibleMoves[j]);
    }
    return true;
}
