#pragma once
// The puzzle core's random numbers, one state per thread.
//
// KQRandomSeed / KQRandomNext are the srand48 / lrand48 generator (48-bit LCG, a =
// 0x5DEECE66D, c = 0xB), so a single-threaded run draws exactly the numbers lrand48 would
// after the same srand48. Draws are "KQRandomNext() % count" or a fraction in [0, 1).
//
// The random square picks use a 32-bit Mersenne twister made per use by KQNewTwister:
// seeded from std::random_device("default"), or from the thread's fixed seed once
// KQSetTwisterSeed was called (tests).

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// Sets the state to (seed << 16) | 0x330E, as srand48.
void KQRandomSeed(long seed);
// The next value in [0, 2^31), as lrand48.
long KQRandomNext();
// KQRandomNext() * 2^-31.
double KQRandomFraction();

void KQSetTwisterSeed(uint32_t seed);
void KQClearTwisterSeed();
// The calling thread's generator as at its start: unseeded, no fixed twister seed (tests).
void KQResetRandomForTests();
std::mt19937 KQNewTwister();

// The uniform shuffle of the random square picks: for i from 1 on, item i is exchanged with
// a uniform j in 0..i.
template <typename T>
void KQShuffle(std::vector<T>& items, std::mt19937& twister) {
    for (size_t i = 1; i < items.size(); ++i) {
        std::uniform_int_distribution<size_t> pick(0, i);
        std::swap(items[i], items[pick(twister)]);
    }
}
