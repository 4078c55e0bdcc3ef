/*
 * Checks a strategy that shuffles the possible moves with the seeded random generator and plays
 * the first. One test repeats the shuffle by hand on the moves of a strategy that does not shuffle
 * and compares the two lists; the other compares the orders under equal and different seeds. The
 * generator is shared state, so it is seeded again before each run that is compared.
 */
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyTargetFirst.h"
#include "support/Data/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::TestBoard;

namespace {

// Several swaps line up three.
TestBoard BoardWithManyMoves() {
    return BuildBoard({
        "1g 2g 1g 1g 3g",
        "2 1 3 4 5",
        "3 4 2 2 6",
        "5 6 4 2 1",
        "1 1 5 1 4",
    });
}

// Returns a copy of the moves, which can therefore outlive a strategy local to the caller.
std::vector<KQOBJECT_POSSIBLEMOVE> MovesAfterInit(KQEraseStrategy& strategy) {
    EXPECT_TRUE(strategy.Init());
    return strategy.GetPossibleMoves();
}

// Pieces are compared by identity, so both moves have to come from the same board.
bool SameMove(const KQOBJECT_POSSIBLEMOVE& a, const KQOBJECT_POSSIBLEMOVE& b) {
    return a.m_pObject == b.m_pObject && a.m_kDestIndex == b.m_kDestIndex &&
           a.m_kObjects == b.m_kObjects;
}

}  // namespace

TEST(KQEraseStrategyRandomTest, ShufflesByTheSeededDrawsAndPlaysTheFirst) {
    TestBoard board = BoardWithManyMoves();
    // The moves as listed and merged, before any shuffle.
    KQEraseStrategyTargetFirst listed(board.level);
    std::vector<KQOBJECT_POSSIBLEMOVE> expected = MovesAfterInit(listed);
    ASSERT_GE(expected.size(), 4u);
    // Seeding comes after the listing, so the shuffle starts at the first draw. Each entry from
    // the second on swaps with one at or before its own place: i = 1 takes a draw modulo 2, i = 2
    // modulo 3. An entry may stay where it is.
    KQRandomSeed(11);
    for (size_t i = 1; i < expected.size(); ++i) {
        std::swap(expected[i], expected[static_cast<size_t>(KQRandomNext()) % (i + 1)]);
    }
    const long nextDraw = KQRandomNext();

    KQRandomSeed(11);
    KQEraseStrategyRandom strategy(board.level);
    const std::vector<KQOBJECT_POSSIBLEMOVE> shuffled = MovesAfterInit(strategy);
    // Agreement on the next draw shows that the strategy drew as often as the loop above, once
    // less than there are moves.
    EXPECT_EQ(KQRandomNext(), nextDraw);
    ASSERT_EQ(shuffled.size(), expected.size());
    for (size_t i = 0; i < shuffled.size(); ++i) {
        EXPECT_TRUE(SameMove(shuffled[i], expected[i])) << "move " << i;
    }
    EXPECT_TRUE(SameMove(strategy.GetNextMove(), expected.front()));
}

TEST(KQEraseStrategyRandomTest, SameSeedSameOrderOtherSeedAnotherOrder) {
    TestBoard board = BoardWithManyMoves();
    const auto orderUnder = [&board](long seed) {
        KQRandomSeed(seed);
        KQEraseStrategyRandom strategy(board.level);
        return MovesAfterInit(strategy);
    };
    const std::vector<KQOBJECT_POSSIBLEMOVE> first = orderUnder(5);
    const std::vector<KQOBJECT_POSSIBLEMOVE> again = orderUnder(5);
    ASSERT_EQ(first.size(), again.size());
    bool anyDifferent = false;
    // Another seed can give the same order by chance, so up to six seeds, 6 to 11, are tried until
    // one differs.
    for (long seed = 6; seed < 12 && !anyDifferent; ++seed) {
        const std::vector<KQOBJECT_POSSIBLEMOVE> other = orderUnder(seed);
        for (size_t i = 0; i < first.size(); ++i) {
            anyDifferent = anyDifferent || !SameMove(first[i], other[i]);
        }
    }
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(SameMove(first[i], again[i])) << "move " << i;
    }
    EXPECT_TRUE(anyDifferent);
}
