#include "KQLevelData.h"

#include <algorithm>

#include "Classes/MatchKernel/KQFatalError.h"

namespace {

int IntOr(const Json::Value& value, const char* key, int fallback) {
    return value[key].isInt() ? value[key].asInt() : fallback;
}

bool BoolOr(const Json::Value& value, const char* key, bool fallback) {
    return value[key].isBool() ? value[key].asBool() : fallback;
}

}  // namespace

Json::Value KQCellData5::toJSON() const {
    Json::Value value(Json::objectValue);
    value["type"] = m_iCellType;
    value["frozen"] = m_bIsFrozen;
    value["collectible"] = m_bIsCollectible;
    value["genCell"] = m_bIsGenCell;
    value["genClimber"] = m_bIsClimberGen;
    value["conveyorDir"] = m_iConveyorDir;
    return value;
}

void KQCellData5::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    m_iCellType = IntOr(value, "type", m_iCellType);
    m_bIsFrozen = BoolOr(value, "frozen", m_bIsFrozen);
    m_bIsCollectible = BoolOr(value, "collectible", m_bIsCollectible);
    m_bIsGenCell = BoolOr(value, "genCell", m_bIsGenCell);
    m_bIsClimberGen = false;
    m_iConveyorDir = 0;
}

Json::Value KQObjectData2::toJSON() const {
    Json::Value value(Json::objectValue);
    value["type"] = m_iType;
    value["angry"] = m_bIsAngry;
    value["bIsClimber"] = m_bIsClimber;
    return value;
}

void KQObjectData2::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    m_iType = IntOr(value, "type", m_iType);
    m_bIsAngry = BoolOr(value, "angry", m_bIsAngry);
}

void KQCellMapData::SetCellData(int32_t size, const std::vector<KQCellData5>& cells) {
    if (size < 0 || cells.size() != static_cast<size_t>(size) * static_cast<size_t>(size)) {
        KQ_THROW_FATAL("Cell size must be cellmapsize * cellmapsize");
    }
    m_iMapSize = size;
    m_aCells = cells;
    CountClimberGenerators();
}

Json::Value KQCellMapData::toJSON() const {
    Json::Value cells(Json::arrayValue);
    for (const KQCellData5& cell : m_aCells) {
        cells.append(cell.toJSON());
    }
    return cells;
}

void KQCellMapData::Parse(const Json::Value& value) {
    if (!value.isArray()) {
        return;
    }
    m_aCells.assign(value.size(), KQCellData5());
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        m_aCells[i].Parse(value[i]);
    }
    CountClimberGenerators();
}

void KQCellMapData::CountClimberGenerators() {
    m_iClimberGenCount = static_cast<int32_t>(std::count_if(
        m_aCells.begin(), m_aCells.end(), [](const KQCellData5& cell) { return cell.m_bIsClimberGen; }));
}
