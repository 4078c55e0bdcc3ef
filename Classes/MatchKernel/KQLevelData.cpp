/*
 * Holds the description of a level and converts it to and from JSON: the board squares, the
 * starting objects, the generation weights, the drop columns, the climbers and the plain numbers.
 * KQLevelData passes each section to the part that owns it. The Parse methods that read a section
 * skip a value of the wrong kind and keep what they had, so defaults must be in place before
 * parsing. The setters for squares and objects are stricter and treat a wrong count as fatal.
 * Derived data, the climber generator count and the weighted entries, is rebuilt whenever its
 * source is parsed.
 */
#include "KQLevelData.h"

#include <algorithm>

#include "Classes/MatchKernel/KQFatalError.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// A missing key reads as null in jsoncpp and so gives the fallback, as do text, a fraction such as
// 2.5 and a number beyond int. Callers make sure that value is an object first, because lookup by
// key is meant for objects and null only.
int IntOr(const Json::Value& value, const char* key, int fallback) {
    return value[key].isInt() ? value[key].asInt() : fallback;
}

// The bounds test comes first, so an array that is too short gives the fallback for its missing
// tail.
int IntOr(const Json::Value& array, Json::ArrayIndex index, int fallback) {
    return index < array.size() && array[index].isInt() ? array[index].asInt() : fallback;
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
    // The sign has to be tested separately: as size_t, -3 times -3 wraps round to 9, so nine cells
    // would pass for a size of -3. Casting before multiplying also keeps large sizes from
    // overflowing int32_t. A size of 9 needs 81 cells.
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
    // Old squares are dropped and defaults laid out first, so an element that is not an object
    // leaves a default square in its place and the ones after it keep their positions.
    m_aCells.assign(value.size(), KQCellData5());
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        m_aCells[i].Parse(value[i]);
    }
    CountClimberGenerators();
}

// The count is a cached value: code that changes m_aCells has to call this again, as SetCellData
// and Parse do.
void KQCellMapData::CountClimberGenerators() {
    m_iClimberGenCount = static_cast<int32_t>(
        std::count_if(m_aCells.begin(), m_aCells.end(),
                      [](const KQCellData5& cell) { return cell.m_bIsClimberGen; }));
}

void KQObjectMapData::SetInitialObjects(int32_t size, const std::vector<KQObjectData2>& objects) {
    // Same test as for the squares, so that objects and squares of one size match index by index.
    if (size < 0 || objects.size() != static_cast<size_t>(size) * static_cast<size_t>(size)) {
        KQ_THROW_FATAL("Initial Obj map size must be equal to cellmapsize's square");
    }
    m_iMapSize = size;
    m_aObjects = objects;
}

Json::Value KQObjectMapData::toJSON() const {
    Json::Value objects(Json::arrayValue);
    for (const KQObjectData2& object : m_aObjects) {
        objects.append(object.toJSON());
    }
    return objects;
}

void KQObjectMapData::Parse(const Json::Value& value) {
    if (!value.isArray()) {
        return;
    }
    m_aObjects.assign(value.size(), KQObjectData2());
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        m_aObjects[i].Parse(value[i]);
    }
}

void KQGenDropObjects::Init(int32_t n) {
    // A negative n gives no columns instead of turning into a huge size_t. Earlier columns and
    // their objects are dropped.
    m_aColumns.assign(static_cast<size_t>(std::max(n, 0)), Column());
}

Json::Value KQGenDropObjects::toJSON() const {
    Json::Value columns(Json::arrayValue);
    for (const Column& column : m_aColumns) {
        Json::Value objects(Json::arrayValue);
        for (const KQObjectData2& object : column) {
            // The entry is built by hand and not with the object's toJSON, so it carries no
            // climber flag.
            Json::Value entry(Json::objectValue);
            entry["type"] = object.m_iType;
            entry["angry"] = object.m_bIsAngry;
            objects.append(entry);
        }
        columns.append(objects);
    }
    return columns;
}

void KQGenDropObjects::Parse(const Json::Value& value) {
    if (!value.isArray()) {
        return;
    }
    m_aColumns.clear();
    for (const Json::Value& column : value) {
        // A column that is not an array is left out, not replaced by an empty one, so later
        // columns move up: [[a], 5, [b]] gives two columns with b in the second.
        if (!column.isArray()) {
            continue;
        }
        Column objects;
        for (const Json::Value& element : column) {
            if (element.isObject()) {
                objects.emplace_back().Parse(element);
            }
        }
        m_aColumns.push_back(std::move(objects));
    }
}

// The six types are listed with weight 0, which yields no entry until a weight is set.
KQLevelObjectGenProb::KQLevelObjectGenProb()
    : m_mapNormalProbs{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}} {}

void KQLevelObjectGenProb::RebuildEntriesFromMaps() {
    // Entries are cleared first, then normal weights come before angry ones. Normal {1: 0, 2: 5}
    // with angry {3: 1} gives {2, false, 5} and {3, true, 1}. Code that changes a weight map must
    // call this, or the entries keep the old weights.
    m_aPropEntry.clear();
    for (bool angry : {false, true}) {
        for (const auto& [type, weight] : angry ? m_mapAngryProbs : m_mapNormalProbs) {
            if (weight > 0) {
                m_aPropEntry.push_back({type, angry, weight});
            }
        }
    }
}

namespace {

// Index = object type, length largest type + 1, zeros where the map has no weight.
Json::Value WeightArray(const KQLevelObjectGenProb::WeightMap& weights) {
    Json::Value array(Json::arrayValue);
    for (const auto& [type, weight] : weights) {
        if (type < 0) {
            continue;
        }
        // Pads with zeros up to the type, so {1: 10, 4: 5} becomes [0, 10, 0, 0, 5]. A negative
        // type has no index and was skipped above.
        while (array.size() <= static_cast<Json::ArrayIndex>(type)) {
            array.append(0);
        }
        array[static_cast<Json::ArrayIndex>(type)] = weight;
    }
    return array;
}

KQLevelObjectGenProb::WeightMap WeightsAboveZero(const Json::Value& array) {
    // Reads back what WeightArray writes, except that zero weights vanish: [0, 10, 0, 0, 5] gives
    // {1: 10, 4: 5}. A missing array gives an empty map, which replaces the six zero entries of
    // the constructor.
    KQLevelObjectGenProb::WeightMap weights;
    if (!array.isArray()) {
        return weights;
    }
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
        if (array[i].isInt() && array[i].asInt() > 0) {
            weights[static_cast<KQOBJECT_TYPE>(i)] = array[i].asInt();
        }
    }
    return weights;
}

}  // namespace

Json::Value KQLevelObjectGenProb::toJSON() const {
    Json::Value value(Json::objectValue);
    value["normalObjProbs"] = WeightArray(m_mapNormalProbs);
    value["angryObjProbs"] = WeightArray(m_mapAngryProbs);
    Json::Value certain(Json::arrayValue);
    for (const auto& [type, ranges] : m_mapRangeSteps) {
        Json::Value entry(Json::objectValue);
        entry["obj"] = type;
        // Ranges are written flat, two numbers each: (1, 5) and (10, 12) become [1, 5, 10, 12].
        Json::Value steps(Json::arrayValue);
        for (const KQStepRange& range : ranges) {
            steps.append(range.first);
            steps.append(range.second);
        }
        entry["step"] = steps;
        certain.append(entry);
    }
    value["objectCertainGenStep"] = certain;
    return value;
}

void KQLevelObjectGenProb::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    m_mapNormalProbs = WeightsAboveZero(value["normalObjProbs"]);
    m_mapAngryProbs = WeightsAboveZero(value["angryObjProbs"]);
    // The generator draws from the entries, so they follow the maps just read.
    RebuildEntriesFromMaps();
    m_mapRangeSteps.clear();
    for (const Json::Value& entry : value["objectCertainGenStep"]) {
        if (!entry.isObject()) {
            continue;
        }
        // Entries that name the same object add to one list, and an entry without a number for
        // "obj" goes under type 0.
        std::vector<KQStepRange>& ranges = m_mapRangeSteps[IntOr(entry, "obj", 0)];
        const Json::Value& steps = entry["step"];
        // Reads pairs, so an odd last number is dropped: [3, 8, 12] gives the single range 3 to 8.
        // Steps are narrowed to 16 bits and therefore must not exceed 32767.
        for (Json::ArrayIndex i = 0; steps.isArray() && i + 1 < steps.size(); i += 2) {
            ranges.emplace_back(static_cast<int16_t>(IntOr(steps, i, 0)),
                                static_cast<int16_t>(IntOr(steps, i + 1, 0)));
        }
    }
}

KQClimberData::KQClimberData()
    : m_mapClimberProbs{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, m_aRandClimberNums{0} {}

// Leaves out types of weight 0, so the list is empty for freshly constructed data.
std::vector<KQOBJECT_TYPE> KQClimberData::GetValidClimberTypes() const {
    std::vector<KQOBJECT_TYPE> types;
    for (const auto& [type, weight] : m_mapClimberProbs) {
        if (weight > 0) {
            types.push_back(type);
        }
    }
    return types;
}

Json::Value KQClimberData::toJSON() const {
    Json::Value value(Json::objectValue);
    Json::Value probs(Json::arrayValue);
    // Unlike the generation weights, these are type and weight pairs with zeros kept: {1: 0, 2:
    // 30} becomes [1, 0, 2, 30].
    for (const auto& [type, weight] : m_mapClimberProbs) {
        probs.append(type);
        probs.append(weight);
    }
    Json::Value numbers(Json::arrayValue);
    for (int32_t number : m_aRandClimberNums) {
        numbers.append(number);
    }
    Json::Value steps(Json::arrayValue);
    for (const KQStepRange& range : m_aClimberSteps) {
        steps.append(range.first);
        steps.append(range.second);
    }
    value["climbersProbs"] = probs;
    value["randClimberNums"] = numbers;
    value["step"] = steps;
    return value;
}

void KQClimberData::Parse(const Json::Value&) {}

KQLevelData::KQLevelData() = default;

bool KQLevelData::HasClimberTarget() const {
    constexpr int32_t kClimberGame = 5;
    constexpr int32_t kNormalGame = 0;
    constexpr KQOBJECT_TYPE kAnyNormalPiece = 37;
    // Game type 5 is enough by itself; type 0 also needs a target found for object type 37, where
    // an answer of 0 or more counts as found. Other game types answer false.
    if (m_iGameType == kClimberGame) {
        return true;
    }
    return m_iGameType == kNormalGame &&
           m_LevelTargets.FindTargetDataByObjType(kAnyNormalPiece, true) >= 0;
}

Json::Value KQLevelData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["gameType"] = m_iGameType;
    value["mode"] = m_iMode;
    value["initMoveCount"] = m_iInitMoveCount;
    value["seconds"] = m_iSeconds;
    value["row"] = m_iRow;
    value["column"] = m_iColumn;
    Json::Value stars(Json::arrayValue);
    for (int32_t threshold : m_aStars) {
        stars.append(threshold);
    }
    value["stars"] = stars;
    value["unitTargetValue"] = m_fUnitTargetValue;
    value["bossHP"] = m_iBossHP;
    value["genWolf"] = m_iGenWolf;
    value["cells"] = m_CellMapData.toJSON();
    value["objects"] = m_ObjectMapData.toJSON();
    value["probs"] = m_ObjGenProb.toJSON();
    value["targets"] = m_LevelTargets.toJSON();
    value["genObjects"] = m_GenDropObjects.toJSON();
    value["climbers"] = m_ClimberData.toJSON();
    return value;
}

void KQLevelData::Parse(const Json::Value& value) {
    // Null is accepted silently as no data, while another value that is not an object is logged;
    // both leave the level unchanged.
    if (value.isNull()) {
        return;
    }
    if (!value.isObject()) {
        QorLog(2, "KQLevelData::Parse: a level is a JSON object");
        return;
    }
    m_CellMapData.Parse(value["cells"]);
    m_ObjectMapData.Parse(value["objects"]);
    m_ObjGenProb.Parse(value["probs"]);
    m_GenDropObjects.Parse(value["genObjects"]);
    m_LevelTargets.Parse(value["targets"]);
    // Each number falls back to its present value, so a key left out of the JSON does not reset
    // it.
    m_iInitMoveCount = IntOr(value, "initMoveCount", m_iInitMoveCount);
    m_iMode = IntOr(value, "mode", m_iMode);
    m_iGameType = IntOr(value, "gameType", m_iGameType);
    m_iSeconds = IntOr(value, "seconds", m_iSeconds);
    m_iRow = IntOr(value, "row", m_iRow);
    m_iColumn = IntOr(value, "column", m_iColumn);
    if (value["stars"].isArray()) {
        for (Json::ArrayIndex i = 0; i < 3; ++i) {
            // Once the array is there, all three thresholds are overwritten: [100, 200] gives 100,
            // 200 and 0. Without the array the old ones stay.
            m_aStars[i] = IntOr(value["stars"], i, 0);
        }
    }
    // Tested as numeric because IntOr would refuse a fraction such as 1.5.
    if (value["unitTargetValue"].isNumeric()) {
        m_fUnitTargetValue = value["unitTargetValue"].asFloat();
    }
    m_iBossHP = IntOr(value, "bossHP", m_iBossHP);
    m_iGenWolf = IntOr(value, "genWolf", m_iGenWolf);
}
