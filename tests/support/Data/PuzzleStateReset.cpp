// The puzzle core's part of the shared-state reset. A source of every program that links
// puzzle_test_support (not of the library, whose unreferenced members the linker drops).

#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSetNodes.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapFillStrategy.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQStepRecordStorage.h"
#include "support/SharedStateReset.h"

namespace testing_support {

namespace {

// The main thread's generator, object ids, diagonal choice, spare set nodes and spare frame
// storage; other threads end with their tests.
void ResetPuzzle() {
    KQResetRandomForTests();
    KQObject::SetNextID(1);
    KQCellMapFillStrategy2::ResetDiagonalChoice();
    KQObjectSetNodes::FreeSpare();
    KQStepRecordStorage::FreeSpare();
}

const SharedStateResetRegistrar registrar(SharedStateLayer::Puzzle, &ResetPuzzle);

}  // namespace

}  // namespace testing_support
