/*
 * Asks the cell map controller to calm the angry objects and wraps the returned step in a result,
 * giving null without a controller or a step.
 */
#include "KQItemHappyObject.h"

#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"

KQItemHappyObject::KQItemHappyObject() : KQItem(KQITEM_MAKE_HAPPY) {}

bool KQItemHappyObject::IsNeedUseTarget() const {
    // CreateResult ignores its cell, so no square has to be chosen.
    return false;
}

std::shared_ptr<KQItemUseResult> KQItemHappyObject::CreateResult(const KQCELLINDEX& /*cell*/) {
    const std::shared_ptr<KQCellMapController> controller =
        ControllerForUse("KQItemHappyObject::CreateResult");
    if (!controller) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = NewResult();
    return result->InitAsMakeHappyResult(controller->MakeAngryObjectsHappy()) ? result : nullptr;
}
