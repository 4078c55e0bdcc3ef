/*
 * Erases one row through the level and wraps the returned step in a result.
 */
#include "KQItemEraseRow.h"

#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"

KQItemEraseRow::KQItemEraseRow() : KQItem(KQITEM_ERASE_ROW) {}

std::shared_ptr<KQItemUseResult> KQItemEraseRow::CreateResult(const KQCELLINDEX& cell) {
    const std::shared_ptr<KQLevelRuntimeBase> level = LevelForUse("KQItemEraseRow::CreateResult");
    if (!level) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = NewResult();
    // Only cell.y counts: (2, 5) and (7, 5) name the same row.
    return result->InitAsEraseResult(level->EraseOneRow(cell.y)) ? result : nullptr;
}
