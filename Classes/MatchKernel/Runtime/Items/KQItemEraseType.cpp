/*
 * Looks up the object on the square, has the level erase by that object's type and wraps the
 * returned step in a result.
 */
#include "KQItemEraseType.h"

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"

KQItemEraseType::KQItemEraseType() : KQItem(KQITEM_ERASE_TYPE) {}

std::shared_ptr<KQItemUseResult> KQItemEraseType::CreateResult(const KQCELLINDEX& cell) {
    const std::shared_ptr<KQLevelRuntimeBase> level = LevelForUse("KQItemEraseType::CreateResult");
    // A missing level or map falls through as null, so the one object test below covers all three
    // cases.
    const std::shared_ptr<KQCellMap> map = level ? level->GetCellMap() : nullptr;
    const std::shared_ptr<KQObject> object = map ? map->GetObjectPtr(cell) : nullptr;
    if (!object) {
        return nullptr;
    }
    std::shared_ptr<KQItemUseResult> result = NewResult();
    return result->InitAsEraseResult(level->EraseOneType(cell, object->GetType())) ? result
                                                                                   : nullptr;
}
