/*
 * Erases one square through the level and wraps the returned step, with the square, in a result.
 */
#include "KQItemEraseCell.h"

#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"

KQItemEraseCell::KQItemEraseCell() : KQItem(KQITEM_ERASE_CELL) {}

std::shared_ptr<KQItemUseResult> KQItemEraseCell::CreateResult(const KQCELLINDEX& cell) {
    const std::shared_ptr<KQLevelRuntimeBase> level = LevelForUse("KQItemEraseCell::CreateResult");
    if (!level) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = NewResult();
    // Without a step the fill returns false, and the unfilled result is dropped for null.
    return result->InitAsCellResult(cell, level->EraseOneCell(cell)) ? result : nullptr;
}
