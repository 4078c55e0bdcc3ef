// The unfinished level's archive, from two inputs. A stored record: KQLevelArchiver::Init over
// it, then Restore into a level runtime set up on demo level 5; a restored level must take its
// own archive again, and again after a move. A binary level file that loads: three moves
// played from its start, the archive the game writes then must restore in a fresh runtime on
// the same level.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/MatchKernel/Level/KQLevelArchiver.h"
#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "apps/levelstat/LevelStatRunner.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LevelFiles.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Runtime/MemoryStore.h"

namespace {

constexpr int kMovesBeforeArchive = 3;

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

// Whether the level's archive, as stored and read back, restores into the other runtime.
bool Restores(const KQLevelRuntime& level, KQLevelRuntime& other) {
    return other.TryParse(other.fromJsonStream(CompactJsonText(level.toJSON())));
}

void PlayStoredArchive(const std::string& bytes) {
    testing_support::MemoryStore store(bytes);
    KQLevelArchiver archiver(&store);
    archiver.Init();
    KQLevelResultCalculator calculator;
    const std::shared_ptr<KQLevelRuntime>& level = SetUp(calculator);
    if (!archiver.Restore(level)) {
        return;
    }
    KQLevelResultCalculator other;
    if (!Restores(*level, *SetUp(other))) {
        fuzz_support::Finding("a restored level's own archive is refused");
    }
    PlayMove(*level);
    KQLevelResultCalculator afterMove;
    if (!Restores(*level, *SetUp(afterMove))) {
        fuzz_support::Finding("a restored level's archive after a move is refused");
    }
}

void PlayLevelFile(const KQLevelData& data) {
    KQLevelResultCalculator calculator;
    if (!calculator.Init(data) || !calculator.GetLevelRuntime()->StartGame(nullptr)) {
        return;
    }
    KQLevelRuntime& level = *calculator.GetLevelRuntime();
    for (int move = 0; move < kMovesBeforeArchive; ++move) {
        PlayMove(level);
    }
    KQLevelResultCalculator fresh;
    if (!fresh.Init(data)) {
        fuzz_support::Finding("a level that set up once does not set up again");
    }
    if (!Restores(level, *fresh.GetLevelRuntime())) {
        fuzz_support::Finding("the archive of a level played from its file is refused");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = fuzz_support::Bytes(data, size);
    LevelStatRunner::SeedPlay(1, 0);
    KQLevelData level;
    if (fuzz_support::LoadLevelFile("level.bin", bytes, level)) {
        PlayLevelFile(level);
    } else {
        PlayStoredArchive(bytes);
    }
    return 0;
}
