#include "KQRandom.h"

#include <optional>

namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
// The state lrand48 starts from when srand48 was never called.
constexpr uint64_t kUnseededState = 0x1234ABCD330EULL;

thread_local uint64_t t_state = kUnseededState;
thread_local std::optional<uint32_t> t_twisterSeed;

// A twister as seeded from a fixed seed: seeding fills 624 words, a copy of the seeded
// state is far cheaper and draws the same numbers.
struct SeededTwister {
    uint32_t seed;
    std::mt19937 twister;
};
thread_local std::optional<SeededTwister> t_seededTwister;

}  // namespace

void KQRandomSeed(long seed) {
    t_state = ((static_cast<uint64_t>(seed) << 16) | 0x330E) & kMask;
}

long KQRandomNext() {
    t_state = (kMultiplier * t_state + kIncrement) & kMask;
    return static_cast<long>(t_state >> 17);
}

double KQRandomFraction() {
    return static_cast<double>(KQRandomNext()) / 2147483648.0;
}

void KQSetTwisterSeed(uint32_t seed) {
    t_twisterSeed = seed;
}

void KQClearTwisterSeed() {
    t_twisterSeed.reset();
}

void KQResetRandomForTests() {
    t_state = kUnseededState;
    t_twisterSeed.reset();
}

std::mt19937 KQNewTwister() {
    if (t_twisterSeed) {
        if (!t_seededTwister || t_seededTwister->seed != *t_twisterSeed) {
            t_seededTwister.emplace(SeededTwister{*t_twisterSeed, std::mt19937(*t_twisterSeed)});
        }
        return t_seededTwister->twister;
    }
    std::random_device source("default");
    return std::mt19937(source());
}
