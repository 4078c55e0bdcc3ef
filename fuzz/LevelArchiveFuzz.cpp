// The unfinished level's archive: KQLevelArchiver::Init over the stored record, then Restore
// into a level runtime set up on demo level 5. A restored level must take its own archive
// again and play a move on.

#include <cstddef>
#include <cstdint>

#include "Classes/MatchKernel/Level/KQLevelArchiver.h"
#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "apps/levelstat/LevelStatRunner.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LevelFiles.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Runtime/MemoryStore.h"

namespace {

const KQLevelData& DemoLevel() {
    static const KQLevelData level = [] {
        KQLevelData loaded;
        const std::string bytes =
            fuzz_support::ReadFile(fuzz_support::DemoLevelFile("level_005.bin"));
        if (!fuzz_support::LoadLevelFile("level.bin", bytes, loaded)) {
            fuzz_support::Finding("the demo level does not load");
        }
        return loaded;
    }();
    return level;
}

// The level runtime of a calculator set up on the demo level.
const std::shared_ptr<KQLevelRuntime>& SetUp(KQLevelResultCalculator& calculator) {
    if (!calculator.Init(DemoLevel())) {
        fuzz_support::Finding("the demo level does not set up");
    }
    return calculator.GetLevelRuntime();
}

// One move of the erase strategy, settled to its end.
void PlayMove(KQLevelRuntime& level) {
    if (!level.CanCalculatorMove() || level.IsGameEnded()) {
        return;
    }
    const KQOBJECT_POSSIBLEMOVE move = level.FindNextPossibleMove(KQERASE_STRATEGY_TARGET_FIRST);
    const std::shared_ptr<KQCell> from = move.m_pObject ? move.m_pObject->GetParentCell() : nullptr;
    if (!from || level.SwitchCell(from->GetIndex(), move.m_kDestIndex) != 0) {
        return;
    }
    for (std::shared_ptr<KQCellMapStablizeStep> step = level.Stablize();
         step && !level.IsClimberFailed() && !level.IsShuffleFailed();) {
        step = step->Stablize();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::MemoryStore store(fuzz_support::Bytes(data, size));
    KQLevelArchiver archiver(&store);
    archiver.Init();
    LevelStatRunner::SeedPlay(1, 0);
    KQLevelResultCalculator calculator;
    const std::shared_ptr<KQLevelRuntime>& level = SetUp(calculator);
    if (!archiver.Restore(level)) {
        return 0;
    }
    KQLevelResultCalculator other;
    const std::shared_ptr<KQLevelRuntime>& copy = SetUp(other);
    if (!copy->TryParse(copy->fromJsonStream(CompactJsonText(level->toJSON())))) {
        fuzz_support::Finding("a restored level's own archive is refused");
    }
    PlayMove(*level);
    return 0;
}
