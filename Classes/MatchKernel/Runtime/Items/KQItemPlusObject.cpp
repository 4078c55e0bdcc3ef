/*
 * Asks the cell map controller to raise the target objects by 1 and wraps the returned step in a
 * result, giving null without a controller or a step.
 */
#include "KQItemPlusObject.h"

#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"

KQItemPlusObject::KQItemPlusObject() : KQItem(KQITEM_PLUS_OBJECT) {}

bool KQItemPlusObject::IsNeedUseTarget() const {
    // CreateResult ignores its cell, so no square has to be chosen.
    return false;
}

std::shared_ptr<KQItemUseResult> KQItemPlusObject::CreateResult(const KQCELLINDEX& /*cell*/) {
    const std::shared_ptr<KQCellMapController> controller =
        ControllerForUse("KQItemPlusObject::CreateResult");
    if (!controller) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = NewResult();
    return result->InitAsPlusResult(controller->PlusTargetObjects(1)) ? result : nullptr;
}
