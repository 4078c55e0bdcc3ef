#pragma once
// The answer of a booster item's use: success or failure, the item type and the step the
// presentation plays, with the cells or objects it animates.

#include <memory>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"

using KQITEM_USE_RESULT = int32_t;
constexpr KQITEM_USE_RESULT KQITEM_USE_SUCCESS = 0;
constexpr KQITEM_USE_RESULT KQITEM_USE_FAILURE = 1;

struct KQItemUseResult {
    KQItemUseResult(KQITEM_USE_RESULT result, KQITEM_TYPES type);

    // The shared failure {1, 5}, without a step.
    static std::shared_ptr<const KQItemUseResult> GenFailResult();

    // Each fills the result from the step; false, leaving it unfilled, for a null step.
    // The step in both references and the cell.
    bool InitAsCellResult(const KQCELLINDEX& cell,
                          const std::shared_ptr<KQCellMapStablizeStep>& step);
    // The step in both references and the square of every erased object.
    bool InitAsEraseResult(const std::shared_ptr<KQCellMapStablizeStep>& step);
    // The step and every scored object with its square.
    bool InitAsPlusResult(const std::shared_ptr<KQCellMapStablizeStep>& step);
    // The step and every object whose state changed before the erasure.
    bool InitAsMakeHappyResult(const std::shared_ptr<KQCellMapStablizeStep>& step);

    KQITEM_USE_RESULT m_iResult;
    KQITEM_TYPES m_iItemType;
    std::shared_ptr<KQCellMapStablizeStep> m_pStep;
    std::vector<KQCELLINDEX> m_aCells;
    std::shared_ptr<KQCellMapStablizeStep> m_pCellStep;
    std::vector<KQOBJECT_WITH_POS> m_aObjects;
};
