/*
 * Holds the outcome of an item use, filled from a board step by one of four methods. Each tests
 * the step before writing a field, so a false return leaves the result as constructed. The lists
 * are appended to, not cleared, so a result should be filled only once.
 */
#include "KQItemUseResult.h"

KQItemUseResult::KQItemUseResult(KQITEM_USE_RESULT result, KQITEM_TYPES type)
    : m_iResult(result), m_iItemType(type) {}

std::shared_ptr<const KQItemUseResult> KQItemUseResult::GenFailResult() {
    // Built on the first call and then shared by every caller, which is why it is const.
    static const std::shared_ptr<const KQItemUseResult> failure =
        std::make_shared<const KQItemUseResult>(KQITEM_USE_FAILURE, KQITEM_NONE);
    return failure;
}

bool KQItemUseResult::InitAsCellResult(const KQCELLINDEX& cell,
                                       const std::shared_ptr<KQCellMapStablizeStep>& step) {
    if (!step) {
        return false;
    }
    m_pStep = step;
    m_pCellStep = step;
    m_aCells.push_back(cell);
    return true;
}

bool KQItemUseResult::InitAsEraseResult(const std::shared_ptr<KQCellMapStablizeStep>& step) {
    if (!step) {
        return false;
    }
    m_pStep = step;
    m_pCellStep = step;
    // Flattens the groups in order: groups of 3 and 2 objects give 5 cells. A step that erased
    // nothing still succeeds, with no cells.
    for (const KQOBJECTS_ERASED& group : step->GetErasedObjects()) {
        for (const KQOBJECT_ERASED& erased : group) {
            m_aCells.push_back(erased.m_kPos);
        }
    }
    return true;
}

bool KQItemUseResult::InitAsPlusResult(const std::shared_ptr<KQCellMapStablizeStep>& step) {
    if (!step) {
        return false;
    }
    // m_pCellStep stays null here, as this result lists objects and not cells.
    m_pStep = step;
    for (const KQOBJECT_SCORE_MODIFIED& scored : step->GetObjectsScored()) {
        m_aObjects.push_back(scored.m_kChanged);
    }
    return true;
}

bool KQItemUseResult::InitAsMakeHappyResult(const std::shared_ptr<KQCellMapStablizeStep>& step) {
    if (!step) {
        return false;
    }
    m_pStep = step;
    for (const KQOBJECT_MODIFIED& changed : step->GetObjectsStateModifiedPreErase()) {
        m_aObjects.push_back(changed.m_kChanged);
    }
    return true;
}
