/*
 * Holds a level's board, targets, drop columns, generation weights and climber settings, and
 * converts them to and from JSON. One table of fields drives both directions: toJSON writes each
 * member through it, and TryParse checks and reads the members into a copy that replaces the level
 * only if everything passed. Weights live twice, in maps that are edited and saved and in a list
 * of entries that is rebuilt from them. The remaining methods build starting levels for the
 * editor, draw climber types at random and answer questions about the board.
 */
#include "KQLevelData.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQFatalError.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelFileInput.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelJsonCheck.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelRecordRules.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The fallback covers both a missing key and a value of another type. The value must be an object
// or null, because JsonCpp does not look up keys in other types; the Parse methods test isObject
// before they call this.
int IntOr(const Json::Value& value, const char* key, int fallback) {
    return value[key].isInt() ? value[key].asInt() : fallback;
}

int IntOr(const Json::Value& array, Json::ArrayIndex index, int fallback) {
    // The size is tested first, so a list that is too short yields the fallback for the places it
    // lacks.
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
    // These two are reset whatever the JSON holds, although toJSON writes both. A cell read from
    // JSON is therefore not a climber generator and has conveyor direction 0.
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
    // A missing or mistyped member keeps its current value. The climber flag that toJSON writes is
    // not read back, so it stays as it was.
    m_iType = IntOr(value, "type", m_iType);
    m_bIsAngry = BoolOr(value, "angry", m_bIsAngry);
}

void KQCellMapData::SetCellData(int32_t size, const std::vector<KQCellData5>& cells) {
    // The negative test has to come first: cast to size_t, a negative side would become a huge
    // number and its square could wrap round to a matching size.
    if (size < 0 || cells.size() != static_cast<size_t>(size) * static_cast<size_t>(size)) {
        KQ_THROW_FATAL("Cell size must be cellmapsize * cellmapsize");
    }
    m_iMapSize = size;
    m_aCells = cells;
    // The generator count is cached, so it must be worked out again whenever the cells are
    // replaced. KQLevelData::GetGenerateClimberTypes uses it as the upper limit for new climbers.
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
    // Only the cells and the generator count change here, not the stored side. ReadCells therefore
    // parses into a temporary map and passes its cells to SetCellData together with a side that
    // fits them.
    m_aCells.assign(value.size(), KQCellData5());
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        m_aCells[i].Parse(value[i]);
    }
    CountClimberGenerators();
}

void KQCellMapData::CountClimberGenerators() {
    m_iClimberGenCount = static_cast<int32_t>(
        std::count_if(m_aCells.begin(), m_aCells.end(),
                      [](const KQCellData5& cell) { return cell.m_bIsClimberGen; }));
}

void KQObjectMapData::SetInitialObjects(int32_t size, const std::vector<KQObjectData2>& objects) {
    // The same rule as for the cell map: the list must be a full square, since GetObjectData turns
    // x and y into an index with the stored side.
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
    // The side is left untouched, as in the cell map; ReadObjects sets it through
    // SetInitialObjects.
    m_aObjects.assign(value.size(), KQObjectData2());
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        m_aObjects[i].Parse(value[i]);
    }
}

void KQGenDropObjects::Init(int32_t n) {
    // A negative n is raised to 0, because the cast to size_t would otherwise ask for an enormous
    // number of columns. Any columns held before are discarded.
    m_aColumns.assign(static_cast<size_t>(std::max(n, 0)), Column());
}

Json::Value KQGenDropObjects::toJSON() const {
    Json::Value columns(Json::arrayValue);
    for (const Column& column : m_aColumns) {
        Json::Value objects(Json::arrayValue);
        for (const KQObjectData2& object : column) {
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
        if (!column.isArray()) {
            continue;
        }
        Column objects;
        for (const Json::Value& element : column) {
            // Elements that are not objects are left out, so the queue closes up: an object, a
            // number and another object give a column of two.
            if (element.isObject()) {
                objects.emplace_back().Parse(element);
            }
        }
        m_aColumns.push_back(std::move(objects));
    }
}

// The six normal types start with weight 0, so they are present in the map but produce no entry.
// Written as JSON, the normal weights of a fresh record are seven zeros, for the indexes 0 to 6.
KQLevelObjectGenProb::KQLevelObjectGenProb()
    : m_mapNormalProbs{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}} {}

// Replaces the whole entry list with the weights above 0, normal ones first and then angry ones.
// Anything put into the list directly with AddProbEntry, or taken out with RemoveProbEntry, is
// undone by this, because those two do not touch the maps.
void KQLevelObjectGenProb::RebuildEntriesFromMaps() {
    m_aPropEntry.clear();
    for (bool angry : {false, true}) {
        for (const auto& [type, weight] : angry ? m_mapAngryProbs : m_mapNormalProbs) {
            if (weight > 0) {
                m_aPropEntry.push_back({type, angry, weight});
            }
        }
    }
}

void KQLevelObjectGenProb::InitForEditor() {
    for (KQOBJECT_TYPE type = KQOBJECT_TYPE_SUN; type <= KQOBJECT_TYPE_CARROT; ++type) {
        m_mapNormalProbs[type] = 10;
    }
    RebuildEntriesFromMaps();
}

int32_t KQLevelObjectGenProb::GetProbOfType(KQOBJECT_TYPE type, bool angry) const {
    const WeightMap& weights = angry ? m_mapAngryProbs : m_mapNormalProbs;
    auto found = weights.find(type);
    // The answer comes from the maps, so a weight that was added only as an entry is not seen
    // here.
    return found == weights.end() ? 0 : found->second;
}

// A weight of 0 is valid: the type stays in its map, which affects the length of the saved array,
// but it loses its entry and is no longer drawn.
void KQLevelObjectGenProb::SetProbOfType(KQOBJECT_TYPE type, bool angry, int32_t iProb) {
    if (iProb < 0) {
        QOR_CONTEXT().print_current_val(iProb, "iProb");
        AbortWithError("Prob must >= 0");
    }
    (angry ? m_mapAngryProbs : m_mapNormalProbs)[type] = iProb;
    RebuildEntriesFromMaps();
}

void KQLevelObjectGenProb::AddProbEntry(const PROB_ENTRY3& entry) {
    // An entry needs a weight above 0 and a type above KQOBJECT_TYPE_RANDOM. This is stricter than
    // SetProbOfType, which also takes 0 because it can leave such a weight out of the list.
    if (entry.iProb <= 0 || entry.iType <= KQOBJECT_TYPE_RANDOM) {
        QOR_CONTEXT()
            .print_current_val(entry.iProb, "entry.iProb")
            .print_current_val(entry.iType, "entry.iType");
        AbortWithError("Invalid prob entry");
    }
    m_aPropEntry.push_back(entry);
}

void KQLevelObjectGenProb::RemoveProbEntry(int iIndex) {
    // The sign is tested before the cast, since a negative index would turn into a large positive
    // one. Removing an entry moves the later ones down, so indexes held by a caller go stale.
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= m_aPropEntry.size()) {
        QOR_CONTEXT()
            .print_current_val(iIndex, "iIndex")
            .print_current_val(m_aPropEntry.size(), "m_aPropEntry.size()");
        AbortWithError("Invalid prob instance");
    }
    m_aPropEntry.erase(m_aPropEntry.begin() + iIndex);
}

int32_t KQLevelObjectGenProb::GetTotalProb() const {
    // The sum is 32-bit and relies on KQLevelCheck, which refuses a level whose weights add up to
    // more than an int32_t holds.
    int32_t total = 0;
    for (const PROB_ENTRY3& entry : m_aPropEntry) {
        total += entry.iProb;
    }
    return total;
}

namespace {

// Index = object type, length largest type + 1, zeros where the map has no weight.
Json::Value WeightArray(const KQLevelObjectGenProb::WeightMap& weights) {
    Json::Value array(Json::arrayValue);
    for (const auto& [type, weight] : weights) {
        if (type < 0) {
            continue;
        }
        // Zeros are appended until the slot for this type exists, and then the weight is stored in
        // it. The weights {1: 10, 4: 5} become [0, 10, 0, 0, 5]. Negative types have no slot and
        // are left out above.
        while (array.size() <= static_cast<Json::ArrayIndex>(type)) {
            array.append(0);
        }
        array[static_cast<Json::ArrayIndex>(type)] = weight;
    }
    return array;
}

// The weights above 0, and the last slot when it holds a zero weight: the written array is as
// long as the largest type in the map, zero weights included, so the last slot keeps its length.
KQLevelObjectGenProb::WeightMap WeightsOfArray(const Json::Value& array) {
    KQLevelObjectGenProb::WeightMap weights;
    if (!array.isArray()) {
        return weights;
    }
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
        if (!array[i].isInt()) {
            continue;
        }
        const int32_t weight = array[i].asInt();
        // The array [0, 10, 0, 0] gives {1: 10, 3: 0}. Without the entry for 3 it would be written
        // back as [0, 10], so a level would change by being loaded and saved.
        if (weight > 0 || (weight == 0 && i + 1 == array.size())) {
            weights[static_cast<KQOBJECT_TYPE>(i)] = weight;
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
    // Ranges are flattened into one list of numbers, so the ranges 0 to 5 and 8 to 12 are written
    // as [0, 5, 8, 12]. Parse takes them back in pairs.
    for (const auto& [type, ranges] : m_mapRangeSteps) {
        Json::Value entry(Json::objectValue);
        entry["obj"] = type;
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
    m_mapNormalProbs = WeightsOfArray(value["normalObjProbs"]);
    m_mapAngryProbs = WeightsOfArray(value["angryObjProbs"]);
    // The generator draws from the entries, so they follow the maps just read.
    RebuildEntriesFromMaps();
    m_mapRangeSteps.clear();
    for (const Json::Value& entry : value["objectCertainGenStep"]) {
        if (!entry.isObject()) {
            continue;
        }
        std::vector<KQStepRange>& ranges = m_mapRangeSteps[IntOr(entry, "obj", 0)];
        const Json::Value& steps = entry["step"];
        // Numbers are taken two at a time, and a last one without a partner is ignored: [0, 5, 9]
        // gives the single range 0 to 5. Entries that repeat a type add to the same list of
        // ranges.
        for (Json::ArrayIndex i = 0; steps.isArray() && i + 1 < steps.size(); i += 2) {
            ranges.emplace_back(static_cast<int16_t>(IntOr(steps, i, 0)),
                                static_cast<int16_t>(IntOr(steps, i + 1, 0)));
        }
    }
}

KQClimberData::KQClimberData()
    : m_mapClimberProbs{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, m_aRandClimberNums{0} {}

std::vector<KQOBJECT_TYPE> KQClimberData::GetValidClimberTypes() const {
    std::vector<KQOBJECT_TYPE> types;
    for (const auto& [type, weight] : m_mapClimberProbs) {
        if (weight > 0) {
            types.push_back(type);
        }
    }
    return types;
}

// Picks the types of the climbers to create now, at most one per generator. A level with climber
// steps creates one climber, and only when generate is true. A level without steps ignores
// generate and draws the number from m_aRandClimberNums, where a 0 means none this time. The
// result may be empty, so callers must not assume a first element.
std::vector<KQOBJECT_TYPE> KQClimberData::GetGenerateClimberTypes(int32_t generatorCount,
                                                                  bool generate) const {
    std::vector<KQOBJECT_TYPE> types;
    int32_t wanted = 1;
    if (m_aClimberSteps.empty()) {
        if (m_aRandClimberNums.empty()) {
            return types;
        }
        wanted =
            m_aRandClimberNums[static_cast<size_t>(KQRandomNext()) % m_aRandClimberNums.size()];
    } else if (!generate) {
        return types;
    }
    int32_t count = std::min(wanted, generatorCount);
    std::vector<std::pair<KQOBJECT_TYPE, int32_t>> candidates;
    long total = 0;
    for (const auto& [type, weight] : m_mapClimberProbs) {
        if (weight > 0) {
            candidates.emplace_back(type, weight);
            total += weight;
        }
    }
    if (candidates.empty()) {
        return types;
    }
    // With fewer climbers than candidate types, each type is picked at most once and by weight.
    // Otherwise the picks below ignore the weights and may repeat a type. Raising count to 0 keeps
    // a negative number from becoming a huge size_t.
    if (static_cast<size_t>(std::max(count, 0)) < candidates.size()) {
        for (int32_t i = 0; i < count; ++i) {
            long drawn = KQRandomNext() % total;
            long running = 0;
            for (auto candidate = candidates.begin(); candidate != candidates.end(); ++candidate) {
                // Walks the candidates until their running sum reaches the drawn number. With
                // weights 10, 20 and 30 a draw of 25 passes 10 and stops at 30, which picks the
                // second.
                running += candidate->second;
                if (running >= drawn) {
                    types.push_back(candidate->first);
                    // The weight must leave the total together with the candidate, so that the
                    // next draw covers just the candidates that remain. As count is below their
                    // number, one is left for each draw and the total never becomes 0 before the
                    // modulo. The loop must end after the erase, which invalidates its iterator.
                    total -= candidate->second;
                    candidates.erase(candidate);
                    break;
                }
            }
        }
        return types;
    }
    for (int32_t i = 0; i < count; ++i) {
        types.push_back(candidates[static_cast<size_t>(KQRandomNext()) % candidates.size()].first);
    }
    return types;
}

// Each digit is a number of its own and other characters only separate, so "1/0/2" gives 1, 0 and
// 2, and "12" gives 1 and 2. An empty text keeps the old list, while a text without digits empties
// it, and then a level without climber steps creates no climbers.
void KQClimberData::AddClimberNums(const std::string& text) {
    if (text.empty()) {
        return;
    }
    m_aRandClimberNums.clear();
    for (char digit : text) {
        if (digit >= '0' && digit <= '9') {
            m_aRandClimberNums.push_back(digit - '0');
        }
    }
}

std::string KQClimberData::GetNumbers() const {
    std::string numbers;
    for (int32_t number : m_aRandClimberNums) {
        // Every number is followed by a slash, the last one too, as in "1/0/2/". AddClimberNums
        // reads that back unchanged as long as each number has one digit.
        numbers += std::to_string(number) + "/";
    }
    return numbers;
}

bool KQClimberData::HasClimberGen(bool generate) const {
    return (!generate && !m_aClimberSteps.empty()) ||
           std::any_of(m_aRandClimberNums.begin(), m_aRandClimberNums.end(),
                       [](int32_t number) { return number > 0; });
}

Json::Value KQClimberData::toJSON() const {
    Json::Value value(Json::objectValue);
    Json::Value probs(Json::arrayValue);
    // Here types and weights alternate, so {1: 0, 2: 5} becomes [1, 0, 2, 5]. This differs from
    // the generation weights, where the position in the array is the type.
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
    // A climber level has this target by its game type alone, without a look at the target list.
    // In a normal level it must be listed as a climber target for any normal object; other game
    // types have none.
    if (m_iGameType == KQLEVEL_TYPE_CLIMBER) {
        return true;
    }
    return m_iGameType == KQLEVEL_TYPE_NORMAL &&
           m_LevelTargets.FindTargetDataByObjType(KQOBJECT_TYPE_ANY_NORMAL, true) >= 0;
}

std::vector<KQOBJECT_TYPE> KQLevelData::GetGenerateClimberTypes(bool generate) const {
    return m_ClimberData.GetGenerateClimberTypes(m_CellMapData.GetClimberGenCount(), generate);
}

// Works out what one collected unit is worth and stores it as well as returning it. The targets
// must be in place first, and for a boss level the move count and weapon set too, because they are
// divisors. Call it again after any of them changes, since nothing here recalculates it
// automatically.
float KQLevelData::CalculateUnitTargetValue() {
    const auto& targets = m_LevelTargets.m_aTargets;
    if (m_iGameType == KQLEVEL_TYPE_BOSS) {
        if (targets.size() != 1) {
            QOR_CONTEXT().print_current_val(targets.size(), "m_aTargets.GetCount()");
            AbortWithError("Boss level should only have one target");
        }
        std::shared_ptr<KQBossTargetData> boss = targets[0]->GetAsBossTarget();
        if (!boss) {
            QOR_CONTEXT().print_current_val(targets[0]->m_iTargetType,
                                            "pTargetData->m_iTargetType");
            AbortWithError("Should be boss target!");
        }
        // Fewer moves make a unit worth more, by the power 2.5. With 20 moves and one weapon the
        // ratio is 1 and the value about 3.33, and two weapons halve it to about 1.67. With 80
        // moves and one weapon the ratio is 0.25 and the value about 0.104.
        float ratio = 20.0f / static_cast<float>(m_iInitMoveCount);
        m_fUnitTargetValue =
            static_cast<float>(std::pow(static_cast<double>(ratio), 2.5) * 10.0 / 3.0 /
                               static_cast<double>(boss->m_setWeapons.size()));
        return m_fUnitTargetValue;
    }
    int64_t sum = 0;
    for (const auto& target : targets) {
        std::shared_ptr<KQCollectTargetData> collect = target->GetAsCollectTarget();
        if (!collect) {
            QOR_FATAL("Target should be collect target type");
        }
        // The targets share one scale, so collecting all of them adds up to 1: four targets of 30
        // give a unit of 1/120. The sum must be above 0, which KQLevelCheck requires of collect
        // levels.
        sum += collect->m_iCount;
    }
    m_fUnitTargetValue = 1.0f / static_cast<float>(sum);
    return m_fUnitTargetValue;
}

namespace {

// One member of the JSON form: its key, how it is written, its rule (a member that is there,
// null too, is held to it) and how it is read once every member passed; a member the form
// leaves out keeps the record's value.
struct JsonField {
    const char* key;
    Json::Value (*write)(const KQLevelData& level);
    KQLevelJsonCheck::Rule check;
    void (*read)(KQLevelData& level, const Json::Value& member);
};

template <int32_t KQLevelData::*Member>
constexpr JsonField Int(const char* key, KQLevelJsonCheck::Rule check) {
    return {key, [](const KQLevelData& level) { return Json::Value(level.*Member); }, check,
            [](KQLevelData& level, const Json::Value& member) {
                // A member that is missing arrives as null, fails isInt and so leaves the level's
                // own value in place.
                level.*Member = member.isInt() ? member.asInt() : level.*Member;
            }};
}

template <auto Member>
constexpr JsonField Nested(const char* key, KQLevelJsonCheck::Rule check) {
    return {key, [](const KQLevelData& level) { return (level.*Member).toJSON(); }, check,
            [](KQLevelData& level, const Json::Value& member) { (level.*Member).Parse(member); }};
}

Json::Value WriteStars(const KQLevelData& level) {
    Json::Value stars(Json::arrayValue);
    for (int32_t threshold : level.m_aStars) {
        stars.append(threshold);
    }
    return stars;
}

// Fewer than three thresholds leave the others 0.
void ReadStars(KQLevelData& level, const Json::Value& stars) {
    if (stars.isArray()) {
        for (Json::ArrayIndex i = 0; i < 3; ++i) {
            // A list that is present overwrites all three thresholds: [100, 200] gives 100, 200
            // and 0. Values past the third are not read.
            level.m_aStars[i] = IntOr(stars, i, 0);
        }
    }
}

// The records' number gives the board's side.
void ReadCells(KQLevelData& level, const Json::Value& cells) {
    if (cells.isArray()) {
        KQCellMapData parsed;
        parsed.Parse(cells);
        // Going through SetCellData stores the side, the cells and the generator count together;
        // 64 records make a board of side 8. When the member is missing, the level keeps the board
        // it had.
        level.m_CellMapData.SetCellData(KQLevelRecordRules::BoardSide(cells.size(), "cell"),
                                        parsed.GetCellData());
    }
}

void ReadObjects(KQLevelData& level, const Json::Value& objects) {
    if (objects.isArray()) {
        KQObjectMapData parsed;
        parsed.Parse(objects);
        level.m_ObjectMapData.SetInitialObjects(
            KQLevelRecordRules::BoardSide(objects.size(), "object"), parsed.GetObjectData());
    }
}

// In the order the members are held to their rules, which names the first wrong one.
std::span<const JsonField> JsonFields() {
    using Check = KQLevelJsonCheck;
    // The table is static, so the span returned below stays valid after the function ends. A new
    // member needs one row here to be written, checked and read. A row may have a null check or
    // reader, which ReadJsonForm tests for, but toJSON calls every writer without a test.
    static constexpr JsonField kFields[] = {
        Int<&KQLevelData::m_iGameType>("gameType", Check::GameType),
        Int<&KQLevelData::m_iMode>("mode", Check::Mode),
        Int<&KQLevelData::m_iInitMoveCount>("initMoveCount", Check::Count),
        Int<&KQLevelData::m_iSeconds>("seconds", Check::Count),
        Int<&KQLevelData::m_iBossHP>("bossHP", Check::Count),
        Int<&KQLevelData::m_iRow>("row", Check::BoardSide),
        Int<&KQLevelData::m_iColumn>("column", Check::BoardSide),
        Int<&KQLevelData::m_iGenWolf>("genWolf", Check::WholeNumber),
        {"stars", WriteStars, Check::Stars, ReadStars},
        {"unitTargetValue",
         [](const KQLevelData& level) { return Json::Value(level.m_fUnitTargetValue); },
         Check::Number,
         [](KQLevelData& level, const Json::Value& member) {
             if (member.isNumeric()) {
                 level.m_fUnitTargetValue = member.asFloat();
             }
         }},
        {"cells", [](const KQLevelData& level) { return level.m_CellMapData.toJSON(); },
         Check::Cells, ReadCells},
        {"objects", [](const KQLevelData& level) { return level.m_ObjectMapData.toJSON(); },
         Check::Objects, ReadObjects},
        Nested<&KQLevelData::m_ObjGenProb>("probs", Check::Probs),
        Nested<&KQLevelData::m_LevelTargets>("targets", Check::Targets),
        Nested<&KQLevelData::m_GenDropObjects>("genObjects", Check::DropColumns),
        // Written for the editor; play does not read the climbers from this form.
        {"climbers", [](const KQLevelData& level) { return level.m_ClimberData.toJSON(); }, nullptr,
         nullptr},
    };
    return kFields;
}

}  // namespace

Json::Value KQLevelData::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const JsonField& field : JsonFields()) {
        value[field.key] = field.write(*this);
    }
    return value;
}

void KQLevelData::Parse(const Json::Value& value) {
    // The result is dropped, so a refused level shows only in the log and as unchanged data. Use
    // TryParse where the caller has to know.
    TryParse(value);
}

bool KQLevelData::TryParse(const Json::Value& value) {
    // Null counts as nothing to read: the level stays as it is and the call succeeds.
    if (value.isNull()) {
        return true;
    }
    // Reading works on a copy for two reasons. Members the JSON leaves out keep this level's
    // values, and a refusal half-way through leaves this level untouched.
    KQLevelData read(*this);
    const std::string problem = read.ReadJsonForm(value);
    if (!problem.empty()) {
        QorLog(2, "KQLevelData::Parse: %s", problem.c_str());
        return false;
    }
    *this = read;
    return true;
}

namespace {

using Rules = KQLevelRecordRules;

// The rules the binary form's reader applies to the same records as it reads them.
void RequireRecordRules(const KQLevelData& level) {
    for (const KQObjectData2& object : level.m_ObjectMapData.GetObjectData()) {
        Rules::Creatable(object.m_iType, "the object map");
    }
    const std::vector<KQGenDropObjects::Column>& columns = level.m_GenDropObjects.GetColumns();
    // This is only an upper limit, without regard to the actual board. KQLevelCheck later requires
    // the number of columns to match the side, or to be 0.
    if (columns.size() > static_cast<size_t>(Rules::kMaxBoardSide)) {
        throw KQLevelFileRefusal("bad drop column count " + std::to_string(columns.size()));
    }
    for (const KQGenDropObjects::Column& column : columns) {
        for (const KQObjectData2& object : column) {
            Rules::Creatable(object.m_iType, "a drop column");
        }
    }
    const KQLevelObjectGenProb& prob = level.m_ObjGenProb;
    // The loop runs over pointers, since a list of the maps themselves would copy them. Types of
    // weight 0 are held to the rule as well, unlike in the entry list, where they do not appear.
    for (const KQLevelObjectGenProb::WeightMap* weights :
         {&prob.m_mapNormalProbs, &prob.m_mapAngryProbs}) {
        for (const auto& entry : *weights) {
            Rules::ObjectClass(entry.first, "a generation weight");
        }
    }
    for (const auto& [type, ranges] : prob.m_mapRangeSteps) {
        Rules::ObjectClass(type, "a generation step");
        for (const KQStepRange& range : ranges) {
            Rules::StepRange(range.first, range.second);
        }
    }
}

}  // namespace

// Returns an empty string on success and otherwise the reason for the refusal, turning the rules'
// exceptions into text. It may already have changed members when it refuses, so it should be
// called on a copy, as TryParse does.
std::string KQLevelData::ReadJsonForm(const Json::Value& value) {
    if (!value.isObject()) {
        return "a level is a JSON object";
    }
    try {
        // Every member is held to its rule before any is read.
        for (const JsonField& field : JsonFields()) {
            if (field.check != nullptr && value.isMember(field.key)) {
                field.check(value[field.key], field.key);
            }
        }
        for (const JsonField& field : JsonFields()) {
            if (field.read != nullptr) {
                field.read(*this, value[field.key]);
            }
        }
        // These rules look at the finished records instead of the JSON, so they can run only after
        // all members have been read.
        RequireRecordRules(*this);
    } catch (const KQLevelFileRefusal& refusal) {
        return refusal.what();
    }
    return "";
}

KQObjectData2& KQGenDropObjects::GetGenDropObjByIndex(const KQCELLINDEX& index) {
    // The column must exist, or at() throws; a negative x fails the same way once cast. A column
    // grows on demand instead: asking for y = 4 in a column of two makes it five long, with
    // default objects in between. Here y must be 0 or above. The reference returned is good only
    // until the column grows again or the columns are replaced.
    Column& column = m_aColumns.at(static_cast<size_t>(index.x));
    if (column.size() <= static_cast<size_t>(index.y)) {
        column.resize(static_cast<size_t>(index.y) + 1);
    }
    return column[static_cast<size_t>(index.y)];
}

namespace {

constexpr int32_t kEditorSide = 8;

std::shared_ptr<KQCollectTargetData> NewCollectTarget(KQOBJECT_TYPE type, int32_t count,
                                                      bool climber) {
    auto target = std::make_shared<KQCollectTargetData>();
    target->m_iObjType = type;
    target->m_iCount = count;
    target->m_bIsClimber = climber;
    return target;
}

// The targets and weights every new editor level starts with.
void SetEditorDefaults(KQLevelData& level) {
    // The level's game type must not be boss when this runs, because CalculateUnitTargetValue at
    // the end demands exactly one target there, and this sets four. Four targets of 30 give a unit
    // value of 1/120.
    level.m_LevelTargets.m_aTargets.clear();
    for (KQOBJECT_TYPE type : {1, 2, 3, 4}) {
        level.m_LevelTargets.m_aTargets.push_back(NewCollectTarget(type, 30, false));
    }
    level.m_ObjGenProb.m_aPropEntry.clear();
    for (KQOBJECT_TYPE type : {1, 2, 5, 4, 3}) {
        // Five types of weight 10 make a total of 50, so each has a share of one fifth. The
        // entries are filled directly and the weight maps stay as they were, so a later rebuild
        // from the maps replaces these entries.
        level.m_ObjGenProb.m_aPropEntry.push_back({type, false, 10});
    }
    level.CalculateUnitTargetValue();
}

KQCellData5 OrdinaryCell() {
    KQCellData5 cell;
    cell.m_iCellType = KQCELL_TYPE_ORDINARY;
    cell.m_iConveyorDir = 0;
    return cell;
}

void SetRandomObjects(KQObjectMapData& objects) {
    objects.SetInitialObjects(kEditorSide, std::vector<KQObjectData2>(kEditorSide * kEditorSide));
}

}  // namespace

void KQLevelData::CreateEmptyLevelData() {
    m_iInitMoveCount = 50;
    std::vector<KQCellData5> cells(kEditorSide * kEditorSide, OrdinaryCell());
    // Indexes 0 to 7 are the row with y = 0, because cells are stored row by row. Only these cells
    // generate pieces.
    for (int32_t x = 0; x < kEditorSide; ++x) {
        cells[static_cast<size_t>(x)].m_bIsGenCell = true;
    }
    m_CellMapData.SetCellData(kEditorSide, cells);
    SetRandomObjects(m_ObjectMapData);
    m_GenDropObjects.Init(kEditorSide);
    SetEditorDefaults(*this);
}

void KQLevelData::CreateRandomLevelData() {
    m_iInitMoveCount = 1;
    std::vector<KQCellData5> cells(kEditorSide * kEditorSide, OrdinaryCell());
    for (KQCellData5& cell : cells) {
        // About nine cells in ten get type 1 and the rest type 0. The frozen flag is drawn
        // separately, so it can fall on a cell of either type.
        cell.m_iCellType = KQRandomFraction() < 0.9 ? 1 : 0;
        cell.m_bIsFrozen = KQRandomFraction() < 0.1;
    }
    m_CellMapData.SetCellData(kEditorSide, cells);
    SetRandomObjects(m_ObjectMapData);
    // No drop columns at all, which KQLevelCheck accepts as well as one per x.
    m_GenDropObjects.Init(0);
    SetEditorDefaults(*this);
}

// Puts an ordinary board of side 8 in place without any generator cell and removes all targets.
// Drop columns, weights, move count and unit target value keep their old state, so targets have to
// be added and the unit value worked out again afterwards.
void KQLevelData::ReCreateCellMap() {
    m_CellMapData.SetCellData(kEditorSide,
                              std::vector<KQCellData5>(kEditorSide * kEditorSide, OrdinaryCell()));
    SetRandomObjects(m_ObjectMapData);
    m_LevelTargets.m_aTargets.clear();
}

// Makes the target list agree with one count: below 1 removes the target, otherwise it is added or
// updated. Removing one that is not there does nothing. The unit target value is not refreshed, so
// CalculateUnitTargetValue has to follow once the targets are complete.
void KQLevelData::SyncTargetToLevelData(KQOBJECT_TYPE type, int32_t count, bool climber) {
    auto& targets = m_LevelTargets.m_aTargets;
    int index = m_LevelTargets.FindTargetDataByObjType(type, climber);
    if (count < 1) {
        if (index >= 0) {
            targets.erase(targets.begin() + index);
        }
        return;
    }
    if (index < 0) {
        targets.push_back(NewCollectTarget(type, count, climber));
        return;
    }
    std::shared_ptr<KQCollectTargetData> target =
        targets[static_cast<size_t>(index)]->GetAsCollectTarget();
    target->m_iCount = count;
    target->m_bIsClimber = climber;
}

// On a board of side 8 the index (2, 1) is record 10. An index past the end of the list throws,
// but x must also be below the side: (8, 0) is within the list and gives the cell at (0, 1).
const KQCellData5& KQLevelData::GetCellData(const KQCELLINDEX& index) const {
    return m_CellMapData.GetCellData().at(
        static_cast<size_t>(index.x + index.y * m_CellMapData.GetCellMapSize()));
}

const KQObjectData2& KQLevelData::GetObjectData(const KQCELLINDEX& index) const {
    // The object map's own side is used, not the cell map's, so the lookup fits its list even
    // while the two maps differ. The same limit on x applies.
    return m_ObjectMapData.GetObjectData().at(
        static_cast<size_t>(index.x + index.y * m_ObjectMapData.GetObjectMapSize()));
}

int32_t KQLevelData::GetTotalSoilCellCount() const {
    const auto& cells = m_CellMapData.GetCellData();
    return static_cast<int32_t>(std::count_if(
        cells.begin(), cells.end(),
        [](const KQCellData5& cell) { return cell.m_iCellType == KQCELL_TYPE_SOIL; }));
}

// One angry floor cell, placed object, queued drop or generation entry is enough. The entry list
// is consulted instead of the weight maps, so an angry type of weight 0 in the map does not count.
bool KQLevelData::HasAngryInLevel() const {
    auto angry = [](const KQObjectData2& object) { return object.m_bIsAngry; };
    const auto& cells = m_CellMapData.GetCellData();
    const auto& objects = m_ObjectMapData.GetObjectData();
    const auto& entries = m_ObjGenProb.m_aPropEntry;
    return std::any_of(cells.begin(), cells.end(),
                       [](const KQCellData5& cell) {
                           return cell.m_iCellType == KQCELL_TYPE_ANGRY_FLOOR;
                       }) ||
           std::any_of(objects.begin(), objects.end(), angry) ||
           std::any_of(m_GenDropObjects.GetColumns().begin(), m_GenDropObjects.GetColumns().end(),
                       [&](const KQGenDropObjects::Column& column) {
                           return std::any_of(column.begin(), column.end(), angry);
                       }) ||
           std::any_of(entries.begin(), entries.end(),
                       [](const PROB_ENTRY3& entry) { return entry.bIsAngry; });
}

int32_t KQLevelData::GetGenRow() const {
    int32_t size = m_CellMapData.GetCellMapSize();
    if (size < 1) {
        QOR_FATAL("Map size must be valid");
    }
    const auto& cells = m_CellMapData.GetCellData();
    // The first cell that is not of type none lies in the topmost used row, and dividing its index
    // by the side gives that row: index 17 on a side of 8 is row 2. A board without such a cell
    // gives -1, which callers must not use as a row.
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].m_iCellType != KQCELL_TYPE_NONE) {
            return static_cast<int32_t>(i) / size;
        }
    }
    return -1;
}
