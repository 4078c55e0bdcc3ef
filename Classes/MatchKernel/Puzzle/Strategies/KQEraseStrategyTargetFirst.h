#pragma once
// The target-first erase strategy: every possible move is scored by what it does for the
// level's targets (GetScoreForMove), and the highest score is played first.
//
// Score of a move: for each object it erases, 2000 times its count on target when it is a
// climber of a climber target, its type score (GetScoreOfType) times its count on target,
// 10 on a frozen square, 1000 on a soil square while soil (20) is a target. A move that erases
// an angry object (other than the moving object going onto grass) keeps 0 of these; any other
// gains half the lowest row it reaches and a bonus by the number of objects (GetEraseBonus).
// Then the obstacle, special and change terms: objects of target-related types around the
// move, polar bears, clamp bags, electrodes, climbers, wrappers, the wolf, collectible
// distances and a grass maker's water.

#include <cstdint>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"

struct SORT_POSSIBLE_MOVE {
    KQOBJECT_POSSIBLEMOVE move;
    int32_t score = 0;
};

class KQEraseStrategyTargetFirst : public KQEraseStrategy {
public:
    using KQEraseStrategy::KQEraseStrategy;

    // The bonus by the number of erased objects: 0 up to 3, then 10, 100, 20, 40, ... 180 for
    // 4 to 14, and 20 more for each further object.
    static int32_t GetEraseBonus(int32_t objectCount);

    KQOBJECT_POSSIBLEMOVE GetNextMove() const override;
    // Scores every move and sorts them, highest first (equal scores keep the list order). An
    // empty list is fatal ("Possible move must exist!"). True.
    bool SortNextMove() override;

    // A move without moving object or erased objects is fatal ("Move should be valid!").
    int32_t GetScoreForMove(const KQOBJECT_POSSIBLEMOVE& move) const;
    // The moves with their scores in the order SortNextMove found, copied when first asked
    // for: the automatic player takes only the first move.
    const std::vector<SORT_POSSIBLE_MOVE>& GetSortedMoves() const;

private:
    // The score terms of the obstacles, specials and changes around the move.
    int32_t GetScoreAroundMove(const KQOBJECT_POSSIBLEMOVE& move) const;
    // A grass maker erased with a calm water piece: by the floors at and beside that piece.
    int32_t GetGrassMakerScore(const KQOBJECT_POSSIBLEMOVE& move) const;

    // A move's score and its place in the possible moves.
    struct Ranked {
        int32_t score;
        size_t place;
    };
    // The possible moves' places in the strategy's order.
    std::vector<Ranked> m_aRanking;
    mutable std::vector<SORT_POSSIBLE_MOVE> m_aSortedMoves;
    mutable bool m_bSortedMovesMade = false;
};
