/*
 * Saves and restores a piece that refers to another object. The reference is stored as a square
 * index, so reading it back needs this piece's cell and its map in place.
 */
#include "KQObjectGrassMaker.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"

KQObjectGrassMaker::KQObjectGrassMaker() : KQObjectSpecial(KQOBJECT_TYPE_GRASS_MAKER) {}

Json::Value KQObjectGrassMaker::toJSON() const {
    Json::Value value = KQObject::toJSON();
    std::shared_ptr<KQCell> triggerCell = m_pTriggerObj ? m_pTriggerObj->GetParentCell() : nullptr;
    if (triggerCell) {
        value["m_pTriggerObj"] = triggerCell->GetIndex().toJSON();
    }
    return value;
}

void KQObjectGrassMaker::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    KQObject::Parse(value);
    // A missing key reads as a JSON null, which is no object, and the trigger is left alone.
    const Json::Value& trigger = value["m_pTriggerObj"];
    std::shared_ptr<KQCell> cell = GetParentCell();
    std::shared_ptr<KQCellMap> map = cell ? cell->GetCellMap() : nullptr;
    if (trigger.isObject() && map) {
        // Takes what the map holds at that index now, so the order of reading squares matters.
        SetTriggerObj(map->GetObjectPtr(KQCELLINDEX(trigger)));
    }
}

bool KQObjectGrassMaker::CanShuffle() const {
    return false;
}

std::shared_ptr<KQObjectGrassMaker> KQObjectGrassMaker::GetAsGrassMaker() {
    return std::static_pointer_cast<KQObjectGrassMaker>(shared_from_this());
}
