/*
 * Turns the use of a booster into a result object that carries the board step it caused. Each
 * CreateResult first finds the level or its board controller, then creates a success result of the
 * item's own type, runs the board operation and fills the result from the step. A null answer
 * means that the item did nothing: the level, controller or object was not there, or the result
 * could not be filled.
 */
#include "KQItemKinds.h"

#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQCellMapController.h"
#include "Classes/MatchKernel/KQLevelRuntime.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The result when filled from the step; null for no step.
std::shared_ptr<KQItemUseResult> Filled(std::shared_ptr<KQItemUseResult> result, bool filled) {
    return filled ? result : nullptr;
}

std::shared_ptr<KQItemUseResult> SuccessOf(KQITEM_TYPES type) {
    return std::make_shared<KQItemUseResult>(KQITEM_USE_SUCCESS, type);
}

// The item's level, or none with a log line naming the operation.
std::shared_ptr<KQLevelRuntime> LevelOf(const KQItem& item, const char* operation) {
    // The shared pointer handed back keeps the level alive while the item works on it.
    std::shared_ptr<KQLevelRuntime> level = item.GetLevel();
    if (!level) {
        // __LINE__ is the same for all items here, so the operation text is what tells them apart
        // in the log.
        QorLog(2, "%s:%d, %s", operation, __LINE__, "The level of the item is gone");
    }
    return level;
}

// The level's controller, or none with a log line naming the operation.
std::shared_ptr<KQCellMapController> ControllerOf(const KQItem& item, const char* operation) {
    const std::shared_ptr<KQLevelRuntime> level = LevelOf(item, operation);
    std::shared_ptr<KQCellMapController> controller =
        level ? level->GetCellMapController() : nullptr;
    // A missing level was already logged by LevelOf, so only a level without a controller is
    // logged here.
    if (level && !controller) {
        QorLog(2, "%s:%d, %s", operation, __LINE__, "The level has no board controller");
    }
    return controller;
}

}  // namespace

KQItemEraseCell::KQItemEraseCell() : KQItem(KQITEM_ERASE_CELL) {}

std::shared_ptr<KQItemUseResult> KQItemEraseCell::CreateResult(const KQCELLINDEX& cell) {
    const std::shared_ptr<KQLevelRuntime> level = LevelOf(*this, "KQItemEraseCell::CreateResult");
    if (!level) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = SuccessOf(GetType());
    // The result is copied into Filled, not moved: the order in which arguments are evaluated is
    // unspecified, and a move could empty the pointer before the init call goes through it.
    return Filled(result, result->InitAsCellResult(cell, level->EraseOneCell(cell)));
}

KQItemEraseRow::KQItemEraseRow() : KQItem(KQITEM_ERASE_ROW) {}

std::shared_ptr<KQItemUseResult> KQItemEraseRow::CreateResult(const KQCELLINDEX& cell) {
    const std::shared_ptr<KQLevelRuntime> level = LevelOf(*this, "KQItemEraseRow::CreateResult");
    if (!level) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = SuccessOf(GetType());
    return Filled(result, result->InitAsEraseResult(level->EraseOneRow(cell.y)));
}

KQItemEraseType::KQItemEraseType() : KQItem(KQITEM_ERASE_TYPE) {}

std::shared_ptr<KQItemUseResult> KQItemEraseType::CreateResult(const KQCELLINDEX& cell) {
    const std::shared_ptr<KQLevelRuntime> level = LevelOf(*this, "KQItemEraseType::CreateResult");
    const std::shared_ptr<KQCellMap> map = level ? level->GetCellMap() : nullptr;
    const std::shared_ptr<KQObject> object = map ? map->GetObjectPtr(cell) : nullptr;
    // An object implies a map and a level, so this one test covers all three and level can be used
    // below without another check.
    if (!object) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = SuccessOf(GetType());
    // The type is read from the object before the erasure starts; the square goes along because
    // its own entry is treated differently from the others of that type.
    return Filled(result, result->InitAsEraseResult(level->EraseOneType(cell, object->GetType())));
}

KQItemPlusObject::KQItemPlusObject() : KQItem(KQITEM_PLUS_OBJECT) {}

bool KQItemPlusObject::IsNeedUseTarget() const {
    return false;
}

std::shared_ptr<KQItemUseResult> KQItemPlusObject::CreateResult(const KQCELLINDEX& /*cell*/) {
    const std::shared_ptr<KQCellMapController> controller =
        ControllerOf(*this, "KQItemPlusObject::CreateResult");
    if (!controller) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = SuccessOf(GetType());
    // The controller answers a step even when no piece gained a point, so an empty board change
    // does not by itself mean a missing step.
    return Filled(result, result->InitAsPlusResult(controller->PlusTargetObjects(1)));
}

KQItemHappyObject::KQItemHappyObject() : KQItem(KQITEM_MAKE_HAPPY) {}

bool KQItemHappyObject::IsNeedUseTarget() const {
    return false;
}

std::shared_ptr<KQItemUseResult> KQItemHappyObject::CreateResult(const KQCELLINDEX& /*cell*/) {
    const std::shared_ptr<KQCellMapController> controller =
        ControllerOf(*this, "KQItemHappyObject::CreateResult");
    if (!controller) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = SuccessOf(GetType());
    return Filled(result, result->InitAsMakeHappyResult(controller->MakeAngryObjectsHappy()));
}
