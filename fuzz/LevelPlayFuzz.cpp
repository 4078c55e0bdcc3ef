// A binary level file that loads, played to its end as kq_levelstat plays it: what passed the
// load must set up, play and end (every loop it drives bounded) without stopping the process.
// The play's turns are capped well below the calculator's own bound: a level with a huge move
// budget ends at that bound, which takes a minute under the sanitizers, and the fuzzer learns
// nothing from the turns past the first few hundred.

#include <cstddef>
#include <cstdint>

#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "apps/levelstat/LevelStatRunner.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LevelFiles.h"

namespace {

constexpr int32_t kTurnLimit = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KQLevelData level;
    if (!fuzz_support::LoadLevelFile("level.bin", fuzz_support::Bytes(data, size), level) ||
        !KQLevelResultCalculator::HasMoveBudget(level)) {
        return 0;
    }
    LevelStatRunner::SeedPlay(1, 0);
    KQLevelResultCalculator calculator;
    calculator.SetTurnLimit(kTurnLimit);
    if (calculator.Init(level)) {
        calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST);
    }
    return 0;
}
