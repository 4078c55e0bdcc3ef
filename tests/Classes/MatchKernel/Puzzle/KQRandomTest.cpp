#include "Classes/MatchKernel/Puzzle/KQRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

TEST(KQRandomTest, DrawsWhatTheSystemGeneratorDraws) {
    for (long seed : {0L, 1L, 12345L, -7L, 0x1234567890L}) {
        KQRandomSeed(seed);
        srand48(seed);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(KQRandomNext(), lrand48()) << seed << " draw " << i;
        }
    }
}

TEST(KQRandomTest, FractionsAreDrawsOverTwoToTheThirtyOne) {
    KQRandomSeed(99);
    long draw = KQRandomNext();
    KQRandomSeed(99);
    EXPECT_DOUBLE_EQ(KQRandomFraction(), static_cast<double>(draw) / 2147483648.0);
}

TEST(KQRandomTest, EachThreadHasItsOwnSequence) {
    KQRandomSeed(5);
    long first = KQRandomNext();
    KQRandomSeed(5);
    long other = 0;
    std::thread([&other] {
        KQRandomSeed(5);
        other = KQRandomNext();
        KQRandomNext();
    }).join();
    EXPECT_EQ(other, first);
    EXPECT_EQ(KQRandomNext(), first);
}

TEST(KQRandomTest, AFixedTwisterSeedRepeatsUntilCleared) {
    KQSetTwisterSeed(42);
    EXPECT_EQ(KQNewTwister()(), std::mt19937(42)());
    EXPECT_EQ(KQNewTwister()(), std::mt19937(42)());
    KQClearTwisterSeed();
    // From the platform's source: two fresh twisters are not both the fixed one.
    std::mt19937 fixed(42);
    std::mt19937 a = KQNewTwister();
    std::mt19937 b = KQNewTwister();
    EXPECT_FALSE(a == fixed && b == fixed);
}

TEST(KQRandomTest, EachTwisterOfAFixedSeedStartsAsFreshlySeeded) {
    // Drawing from one twister leaves the next as seeded; a new seed gives its own state,
    // and the earlier seed set again its own.
    for (const uint32_t seed : {42U, 7U, 42U}) {
        KQSetTwisterSeed(seed);
        std::mt19937 first = KQNewTwister();
        first.discard(1000);
        EXPECT_TRUE(KQNewTwister() == std::mt19937(seed)) << seed;
    }
    KQClearTwisterSeed();
}
