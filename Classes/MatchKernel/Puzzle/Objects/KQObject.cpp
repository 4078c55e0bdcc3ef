/*
 * Makes board objects by type and holds the behaviour that the kinds share. What a type may do is
 * read from the constant table s_METADATA through GetMetaDataByType, whose rows decide about
 * moving, merging, anger, climbing and erasing by items. The creation methods all end in
 * NewObjectOfType and differ in how they treat a bad type or record. Each object takes a runtime
 * id from a counter of its thread. It also refers back to its cell, whose scan entry has to be
 * refreshed when the object's type or climber flag changes.
 */
#include "KQObject.h"

#include <array>
#include <cstdio>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQFatalError.h"
#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectBarrel.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectBirdEgg.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectBlocks.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectClampBox.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectCollectible.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectDeepIce.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectDiamondHole.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectDiamondTarget.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectEgg.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectElectrode.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectFlower.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectGrassMaker.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectIce.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectIceberg.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectMole.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectPolarBear.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSoilTarget.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSquirtGun.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSuperBoom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectTortoise.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWolf.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The largest type with a row; the smallest is -1.
constexpr KQOBJECT_TYPE kLargestType = KQOBJECT_TYPE_WRAPPER;

// An object of the class the type names, or empty when the type has no class; in recycled
// memory, as the board makes and drops objects all the time.
std::shared_ptr<KQObject> NewObjectOfType(KQOBJECT_TYPE type) {
    // A new type takes a case here, a row in s_METADATA, cover in HasObjectClass and, if it is
    // numbered past the wrapper, a larger kLargestType. Where several types share a class, the
    // type is passed on so that the object knows which one it is. The soil target has a class but
    // no row, so table lookups for it find nothing.
    switch (type) {
        case KQOBJECT_TYPE_SUN:
        case KQOBJECT_TYPE_WATER:
        case KQOBJECT_TYPE_APPLE:
        case KQOBJECT_TYPE_STRAWBERRY:
        case KQOBJECT_TYPE_ONION:
        case KQOBJECT_TYPE_CARROT:
            return KQObjectBlocks::Make<KQObjectNormal>(type);
        case KQOBJECT_TYPE_FLOWER:
            return KQObjectBlocks::Make<KQObjectFlower>();
        case KQOBJECT_TYPE_EGG:
        case KQOBJECT_TYPE_EGG_HALF:
        case KQOBJECT_TYPE_EGG_FINAL:
            return KQObjectBlocks::Make<KQObjectEgg>(type);
        case KQOBJECT_TYPE_BARREL:
            return KQObjectBlocks::Make<KQObjectBarrel>();
        case KQOBJECT_TYPE_BOOM:
            return KQObjectBlocks::Make<KQObjectSuperBoom>();
        case KQOBJECT_TYPE_TORTOISE:
            return KQObjectBlocks::Make<KQObjectTortoise>();
        case KQOBJECT_TYPE_BIRD_EGG:
        case KQOBJECT_TYPE_BIRD_EGG_1:
        case KQOBJECT_TYPE_BIRD_EGG_2:
        case KQOBJECT_TYPE_BIRD_EGG_FINAL:
            return KQObjectBlocks::Make<KQObjectBirdEgg>(type);
        case KQOBJECT_TYPE_WOLF:
            return KQObjectBlocks::Make<KQObjectWolf>();
        case KQOBJECT_TYPE_GRASS_MAKER:
            return KQObjectBlocks::Make<KQObjectGrassMaker>();
        case KQOBJECT_TYPE_SOIL_TARGET:
            return KQObjectBlocks::Make<KQObjectSoilTarget>();
        case KQOBJECT_TYPE_ICE:
            return KQObjectBlocks::Make<KQObjectIce>();
        case KQOBJECT_TYPE_DEEP_ICE:
            return KQObjectBlocks::Make<KQObjectDeepIce>();
        case KQOBJECT_TYPE_HOLE:
            return KQObjectBlocks::Make<KQObjectDiamondHole>();
        case KQOBJECT_TYPE_MOLE:
            return KQObjectBlocks::Make<KQObjectMole>();
        case KQOBJECT_TYPE_DIAMOND_TARGET:
            return KQObjectBlocks::Make<KQObjectDiamondTarget>();
        case KQOBJECT_TYPE_NUT:
        case KQOBJECT_TYPE_BANANA:
            return KQObjectBlocks::Make<KQObjectCollectible>(type);
        case KQOBJECT_TYPE_POLAR_BEAR:
            return KQObjectBlocks::Make<KQObjectPolarBear>();
        case KQOBJECT_TYPE_ICEBERG:
            return KQObjectBlocks::Make<KQObjectIceberg>();
        case KQOBJECT_TYPE_GUN_RIGHT:
        case KQOBJECT_TYPE_GUN_LEFT:
        case KQOBJECT_TYPE_GUN_UP:
        case KQOBJECT_TYPE_GUN_DOWN:
        case KQOBJECT_TYPE_GUN_ALL_WAYS:
            return KQObjectBlocks::Make<KQObjectSquirtGun>(type);
        case KQOBJECT_TYPE_CLAMP_BAG:
            return KQObjectBlocks::Make<KQObjectClampBox>();
        case KQOBJECT_TYPE_ELECTRODE:
            return KQObjectBlocks::Make<KQObjectElectrode>();
        case KQOBJECT_TYPE_WRAPPER:
            return KQObjectBlocks::Make<KQObjectWrapper>();
        default:
            return {};
    }
}

}  // namespace

// clang-format off
const KQOBJECT_METADATA KQObject::s_METADATA[38] = {
    // type                        link   soil   states name
    //     merges move   mask   angry  climb  wrap   merge
    {KQOBJECT_TYPE_RANDOM,         false, false, 0, "Rand",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_EMPTY,          false, false, 0, "Empty",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_SUN,            true,  true,  1, "Sun",
         false, true,  0x1,  true,  true,  true,  KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_WATER,          true,  true,  1, "Water",
         false, true,  0x1,  true,  true,  true,  KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_APPLE,          true,  true,  1, "Apple",
         false, true,  0x1,  true,  true,  true,  KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_STRAWBERRY,     true,  true,  1, "StrawBerry",
         false, true,  0x1,  true,  true,  true,  KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_ONION,          true,  true,  1, "Onion",
         false, true,  0x1,  true,  true,  true,  KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_CARROT,         true,  true,  1, "Carrot",
         false, true,  0x1,  true,  true,  true,  KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_FLOWER,         false, true,  3, "Flower",
         false, false, 0x7,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_EGG,            true,  true,  1, "Egg",
         true,  true,  0x1,  false, false, false, KQOBJECT_TYPE_EGG_HALF},
    {KQOBJECT_TYPE_EGG_HALF,       true,  true,  1, "Egg Half",
         true,  true,  0x0,  false, false, false, KQOBJECT_TYPE_EGG_FINAL},
    {KQOBJECT_TYPE_EGG_FINAL,      false, true,  1, "Egg Final",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_BARREL,         false, false, 3, "Barrel",
         false, false, 0x7,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_BOOM,           false, true,  1, "Boom",
         false, true,  0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_TORTOISE,       false, false, 1, "Tortoise",
         false, false, 0x1,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_BIRD_EGG,       true,  true,  1, "BirdEgg",
         true,  true,  0x1,  false, false, false, KQOBJECT_TYPE_BIRD_EGG_1},
    {KQOBJECT_TYPE_BIRD_EGG_1,     true,  true,  1, "BirdEgg_1",
         true,  true,  0x1,  false, false, false, KQOBJECT_TYPE_BIRD_EGG_2},
    {KQOBJECT_TYPE_BIRD_EGG_2,     true,  true,  1, "BirdEgg_2",
         true,  true,  0x0,  false, false, false, KQOBJECT_TYPE_BIRD_EGG_FINAL},
    {KQOBJECT_TYPE_BIRD_EGG_FINAL, true,  true,  1, "BirdEgg_Final",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_WOLF,           false, false, 1, "Wolf",
         false, false, 0x1,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_GRASS_MAKER,    false, true,  1, "Grass Maker",
         false, true,  0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_ICE,            false, false, 1, "Ice",
         false, false, 0x1,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_DEEP_ICE,       false, false, 1, "Deep Ice",
         false, false, 0x1,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_MOLE,           false, false, 3, "Mole",
         false, false, 0x7,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_HOLE,           false, true,  1, "Hole",
         false, false, 0x1,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_DIAMOND_TARGET, false, true,  1, "Diamond Target",
         false, false, 0x1,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_NUT,            false, false, 1, "Nut",
         false, true,  0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_BANANA,         false, false, 1, "Banana",
         false, true,  0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_POLAR_BEAR,     false, false, 3, "Polar Bear",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_ICEBERG,        false, false, 1, "Iceberg",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_GUN_RIGHT,      false, false, 1, "Gun R",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_GUN_LEFT,       false, false, 1, "Gun L",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_GUN_UP,         false, false, 1, "Gun U",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_GUN_DOWN,       false, false, 1, "Gun D",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_GUN_ALL_WAYS,   false, false, 1, "Gun 4",
         false, false, 0x0,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_CLAMP_BAG,      false, false, 3, "Clamp Bag",
         false, true,  0x7,  false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_ELECTRODE,      false, false, 5, "Electrode",
         false, false, 0x19, false, false, false, KQOBJECT_TYPE_EMPTY},
    {KQOBJECT_TYPE_WRAPPER,        false, false, 1, "Wrapper",
         false, true,  0x1,  false, false, false, KQOBJECT_TYPE_EMPTY},
};
// clang-format on

thread_local int32_t KQObject::s_iCurMaxID = 1;

KQObject::~KQObject() = default;

const KQOBJECT_METADATA* KQObject::GetMetaDataByType(KQOBJECT_TYPE type) {
    // The first row of each type, indexed by type + 1; the rules ask for every object.
    static const std::array<const KQOBJECT_METADATA*, kLargestType + 2> rowOfType = [] {
        // Value-initialised, so a type without a row stays null. Type -1 takes slot 0 and
        // kLargestType takes slot kLargestType + 1, hence the size of kLargestType + 2.
        std::array<const KQOBJECT_METADATA*, kLargestType + 2> rows{};
        for (const KQOBJECT_METADATA& row : s_METADATA) {
            if (!rows[row.type + 1]) {
                rows[row.type + 1] = &row;
            }
        }
        return rows;
    }();
    // Parse looks up numbers straight from JSON, so they have to be bounded before they index the
    // array.
    if (type < KQOBJECT_TYPE_EMPTY || type > kLargestType) {
        return nullptr;
    }
    return rowOfType[type + 1];
}

int32_t KQObject::GetStateNumByType(KQOBJECT_TYPE type) {
    const KQOBJECT_METADATA* row = GetMetaDataByType(type);
    return row ? row->stateCount : 0;
}

std::string KQObject::GetTypeName(KQOBJECT_TYPE type) {
    const KQOBJECT_METADATA* row = GetMetaDataByType(type);
    return row ? row->name : "";
}

bool KQObject::GetCanAngryByType(KQOBJECT_TYPE type) {
    const KQOBJECT_METADATA* row = GetMetaDataByType(type);
    return type != KQOBJECT_TYPE_SOIL_TARGET && row && row->canAngry;
}

bool KQObject::CanMove(KQOBJECT_TYPE type) {
    const KQOBJECT_METADATA* row = GetMetaDataByType(type);
    return row && row->canMove;
}

std::pair<bool, KQOBJECT_TYPE> KQObject::GetMergeType(KQOBJECT_TYPE type) {
    // The neighbouring lookups answer 0, an empty name or false for a type without a row, but this
    // one aborts, so the caller has to pass a type that has one. For a type that does not merge,
    // the second value is the empty type.
    const KQOBJECT_METADATA* row = GetMetaDataByType(type);
    if (!row) {
        QOR_CONTEXT().print_current_val(type, "type");
        AbortWithError("Invalid type");
    }
    return {row->merges, row->mergeType};
}

bool KQObject::CanMergeToType(KQOBJECT_TYPE from, KQOBJECT_TYPE to) {
    // Follows the merge chain, so equal types pass at once, even ones that do not merge. From bird
    // egg to its final stage the walk goes over four types and succeeds at step 3. From the final
    // egg to the egg it ends at step 0, because the final egg does not merge. The bound on steps
    // would end the walk even if rows formed a cycle.
    KQOBJECT_TYPE stage = from;
    // Each step moves to a later stage; the table's chains are at most four long.
    for (size_t step = 0; step <= std::size(s_METADATA); ++step) {
        if (stage == to) {
            return true;
        }
        const KQOBJECT_METADATA* row = GetMetaDataByType(stage);
        if (!row || !row->merges) {
            return false;
        }
        stage = row->mergeType;
    }
    return false;
}

bool KQObject::CheckIsValidType(KQOBJECT_TYPE type) {
    // Holds for 0 and for numbers with a single bit set: 64 & 63 is 0 and passes, 6 & 5 is 4 and
    // fails.
    uint32_t bits = static_cast<uint32_t>(type);
    return (bits & (bits - 1)) == 0;
}

int32_t KQObject::GenerateNewID() {
    // Ids are unique within one thread only, as the counter is thread_local and starts at 1 in
    // each.
    return s_iCurMaxID++;
}

// The next object made on this thread takes exactly this id, so it has to lie above the ids still
// in use. ObjectKeyPosRecorder, for one, aborts when an id is registered twice.
void KQObject::SetNextID(int32_t id) {
    s_iCurMaxID = id;
}

bool KQObject::HasObjectClass(KQOBJECT_TYPE type) {
    // Relies on the numbering of the types: a new type outside the range from sun to electrode
    // needs its own test, as the wrapper has.
    return (type >= KQOBJECT_TYPE_SUN && type <= KQOBJECT_TYPE_ELECTRODE) ||
           type == KQOBJECT_TYPE_WRAPPER;
}

bool KQObject::IsCreatableType(KQOBJECT_TYPE type) {
    return HasObjectClass(type) || type == KQOBJECT_TYPE_EMPTY || CheckIsValidType(type);
}

// An unusable type ends in one of two ways. One that IsCreatableType refuses is fatal, while one
// that it lets through without a class, such as the empty type, gives an empty pointer that the
// caller has to test.
std::shared_ptr<KQObject> KQObject::CreateObject(KQOBJECT_TYPE type) {
    if (!IsCreatableType(type)) {
        KQ_THROW_FATAL("Invalid KQObject Type Used!");
    }
    return NewObjectOfType(type);
}

// A malformed value is logged and gives an empty pointer, but a type that CreateObject refuses is
// still fatal here. RestoreObjectByJson is the variant that survives such a type.
std::shared_ptr<KQObject> KQObject::CreateObjectByJson(const Json::Value& json) {
    if (!json.isObject() || !json["m_iType"].isInt()) {
        QorLog(0, "%s, Impossible to create object with invalid json object, %s",
               "CreateObjectByJson", StyledJsonText(json).c_str());
        return {};
    }
    std::shared_ptr<KQObject> object = CreateObject(json["m_iType"].asInt());
    if (object) {
        object->Parse(json);
    }
    return object;
}

std::shared_ptr<KQObject> KQObject::RestoreObjectByJson(const Json::Value& json) {
    if (!json.isObject() || !json["m_iType"].isInt()) {
        QorLog(2, "%s:%d, %s", "RestoreObjectByJson", __LINE__,
               "a saved object needs an integral \"m_iType\"");
        return {};
    }
    KQOBJECT_TYPE type = json["m_iType"].asInt();
    // Goes past CreateObject so that a bad type in a save is logged and dropped instead of being
    // fatal.
    std::shared_ptr<KQObject> object = NewObjectOfType(type);
    if (!object) {
        QorLog(2, "%s:%d, a saved object has type %d, which makes no object", "RestoreObjectByJson",
               __LINE__, type);
        return {};
    }
    // A kind that cannot restore itself has logged why.
    return object->Restore(json) ? object : nullptr;
}

Json::Value KQObject::toJSON() const {
    Json::Value value(Json::objectValue);
    value["m_iType"] = m_iType;
    value["m_bIsAngry"] = m_bIsAngry;
    value["m_iState"] = m_iState;
    value["m_bIsNormal"] = m_bIsNormal;
    value["m_bIsClimber"] = m_bIsClimber;
    return value;
}

// Takes over the keys that are present with the right type and leaves the other fields alone. The
// values are not compared with what the kind allows; Restore does that beforehand through
// IsOwnRecord.
void KQObject::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    if (value["m_iType"].isInt()) {
        m_iType = value["m_iType"].asInt();
        // CanMove() answers from this cached flag, so it has to follow each change of m_iType, and
        // the cell is refreshed only once both are new.
        m_bMovesByType = CanMove(m_iType);
        RefreshCellScanEntry();
    }
    if (value["m_bIsAngry"].isBool()) {
        m_bIsAngry = value["m_bIsAngry"].asBool();
    }
    if (value["m_iState"].isInt()) {
        m_iState = value["m_iState"].asInt();
    }
    if (value["m_bIsNormal"].isBool()) {
        m_bIsNormal = value["m_bIsNormal"].asBool();
    }
    if (value["m_bIsClimber"].isBool()) {
        m_bIsClimber = value["m_bIsClimber"].asBool();
        RefreshCellScanEntry();
    }
}

void KQObject::SetParentCell(KQCell& cell) {
    // Both links name the same cell, and neither keeps it alive. weak_from_this is empty unless a
    // shared_ptr owns the cell.
    m_pCell = cell.weak_from_this();
    m_pCellSeen = &cell;
}

std::shared_ptr<KQObject> KQObject::Clone(const std::weak_ptr<KQCell>& cell) const {
    // The clone comes from CreateObject and so has a runtime id of its own. It points at the given
    // cell, but the cell is not told about it, so putting it there is left to the caller.
    std::shared_ptr<KQObject> clone = CreateObject(m_iType);
    clone->m_bIsAngry = m_bIsAngry;
    clone->m_iState = m_iState;
    clone->m_pCell = cell;
    clone->m_pCellSeen = cell.lock().get();
    clone->m_bIsClimber = m_bIsClimber;
    return clone;
}

bool KQObject::Initialize(const KQObjectData2& data) {
    m_iType = data.m_iType;
    m_bMovesByType = CanMove(m_iType);
    m_bIsAngry = data.m_bIsAngry;
    m_bIsClimber = data.m_bIsClimber;
    RefreshCellScanEntry();
    return true;
}

void KQObject::RefreshCellScanEntry() {
    std::shared_ptr<KQCell> cell = m_pCell.lock();
    // An object can point at a cell that holds another one, as a fresh clone may. Only the object
    // the cell really holds may cause the refresh.
    if (cell && cell->GetCellObject().get() == this) {
        cell->RefreshScanEntry();
    }
}

bool KQObject::CanMove() const {
    return m_bMovesByType;
}

bool KQObject::CanShuffle() const {
    return CanMove() && !m_bIsClimber;
}

// From here to IsEraseImmediately the answers are those of an object of no special kind, false or
// an empty pointer, so callers have to test a pointer before they use it.
bool KQObject::IsCollectibleObject() const {
    return false;
}

bool KQObject::IsSquirtGunObject() const {
    return false;
}

bool KQObject::IsIcebergObject() const {
    return false;
}

bool KQObject::IsElectrodeObject() const {
    return false;
}

bool KQObject::IsClimberObject() const {
    return false;
}

bool KQObject::IsStashEffectObject() const {
    return false;
}

bool KQObject::IsWrapperObject() const {
    return false;
}

std::shared_ptr<KQObjectNormal> KQObject::GetAsNormal() {
    return {};
}

std::shared_ptr<KQObjectSpecial> KQObject::GetAsSpecial() {
    return {};
}

std::shared_ptr<KQObjectSuperBoom> KQObject::GetAsBoom() {
    return {};
}

std::shared_ptr<KQObjectWolf> KQObject::GetAsWolf() {
    return {};
}

std::shared_ptr<KQObjectGrassMaker> KQObject::GetAsGrassMaker() {
    return {};
}

std::shared_ptr<IOffboardObject> KQObject::GetAsOffboardObject() {
    return {};
}

std::shared_ptr<KQObjectPolarBear> KQObject::GetAsPolarBear() {
    return {};
}

std::shared_ptr<KQObjectElectrode> KQObject::GetAsElectrode() {
    return {};
}

std::shared_ptr<KQObjectStashEffect> KQObject::GetAsStashEffectObject() {
    return {};
}

std::shared_ptr<KQObjectWrapper> KQObject::GetAsWrapperObject() {
    return {};
}

std::shared_ptr<KQObjectStateChange> KQObject::ChangeStateToNext() {
    return {};
}

bool KQObject::HasNextState() const {
    return false;
}

bool KQObject::IsEraseImmediately() const {
    return false;
}

int32_t KQObject::ImplGetCountOnTarget() const {
    return 1;
}

bool KQObject::Restore(const Json::Value& value) {
    // The check comes before Parse, so a refused record leaves the object unchanged.
    if (!IsOwnRecord(value)) {
        return false;
    }
    Parse(value);
    return true;
}

// The number of states IsOwnRecord accepts: with 1, state 0 passes and state 1 is refused. It is
// separate from the stateCount of the table, which GetStateNumByType reads.
int32_t KQObject::GetStateCount() const {
    return 1;
}

bool KQObject::IsOwnRecord(const Json::Value& value) const {
    // Play relies on both: a normal piece is scored as one, and each kind's state change
    // knows only its own states.
    const Json::Value& normal = value["m_bIsNormal"];
    // Compared with the flag the new object already has. A record without the key passes, and
    // Parse then leaves the flag alone.
    if (normal.isBool() && normal.asBool() != m_bIsNormal) {
        QorLog(2, "%s:%d, a saved object of type %d is marked %s, which its kind is not", "Restore",
               __LINE__, m_iType, normal.asBool() ? "normal" : "not normal");
        return false;
    }
    const Json::Value& state = value["m_iState"];
    // For a kind with three states, 0 to 2 pass while -1 and 3 are refused. A record without a
    // state passes too.
    if (state.isInt() && (state.asInt() < 0 || state.asInt() >= GetStateCount())) {
        QorLog(2, "%s:%d, a saved object of type %d is in state %d, which its kind never takes",
               "Restore", __LINE__, m_iType, state.asInt());
        return false;
    }
    return true;
}

bool KQObject::CanLinkToErase() const {
    // A null row means false, here and in the other tests that read the table, so an object whose
    // type has no row has none of these abilities.
    const KQOBJECT_METADATA* row = MetaData();
    return row && row->canLinkToErase;
}

bool KQObject::CanEraseSoil() const {
    const KQOBJECT_METADATA* row = MetaData();
    return row && row->canEraseSoil;
}

bool KQObject::CanAngry() const {
    const KQOBJECT_METADATA* row = MetaData();
    return row && row->canAngry;
}

bool KQObject::CanClimb() const {
    const KQOBJECT_METADATA* row = MetaData();
    return row && row->canClimb;
}

bool KQObject::CanBeWrapped() const {
    const KQOBJECT_METADATA* row = MetaData();
    // The table allows wrapping for the six normal pieces only, and being a climber takes it away
    // from the single object.
    return row && row->canBeWrapped && !m_bIsClimber;
}

bool KQObject::CanBeUnBlock() const {
    // A type without a row counts as unable to move, so it can pass this test.
    return !CanMove() && m_iType != KQOBJECT_TYPE_ELECTRODE;
}

bool KQObject::CanBeErasedByItem(int32_t itemType) const {
    const KQOBJECT_METADATA* row = MetaData();
    // The erase-cell and erase-row items are the only ones the mask speaks for. A negative state
    // has to be ruled out before the shift, which is undefined for negative amounts.
    if (!row || (itemType != KQITEM_ERASE_CELL && itemType != KQITEM_ERASE_ROW) || m_iState < 0) {
        return false;
    }
    // State n is bit n of the mask. The electrode's 0x19 has bits 0, 3 and 4 set, so these items
    // erase it in states 0, 3 and 4 but not in 1 or 2. States above 31 read bit 31, which keeps
    // the shift within 32 bits.
    int bit = m_iState > 31 ? 31 : m_iState;
    return (row->itemErasableStateMask >> bit) & 1u;
}

bool KQObject::CanMerge() const {
    const KQOBJECT_METADATA* row = MetaData();
    return row && row->merges;
}

// Any object can be calmed, but only kinds that allow it can be made angry. The result tells
// whether the kind may be angry, not whether the flag changed: SetIsAngry(false) on a barrel
// clears the flag and returns false.
bool KQObject::SetIsAngry(bool angry) {
    bool allowed = CanAngry();
    if (allowed || !angry) {
        m_bIsAngry = angry;
    }
    return allowed;
}

bool KQObject::SetIsClimber(bool climber) {
    bool allowed = CanClimb();
    // The same rule as in SetIsAngry, with the cell refreshed only when the flag really changes.
    if ((allowed || !climber) && climber != m_bIsClimber) {
        m_bIsClimber = climber;
        RefreshCellScanEntry();
    }
    return allowed;
}

int32_t KQObject::GetCountOnTarget() const {
    // This is the amount KQTarget::FeedCount adds, so erasing an object while it is angry brings a
    // target no further.
    return m_bIsAngry ? 0 : ImplGetCountOnTarget();
}

std::string KQObject::GetTypeName() const {
    return GetTypeName(m_iType);
}

// Empty when the object is on no cell, when there is no cell in that direction, or when that cell
// holds no object.
std::shared_ptr<KQObject> KQObject::GetNeighbourObject(KQDIRECTION dir) const {
    std::shared_ptr<KQCell> cell = m_pCell.lock();
    if (!cell) {
        return {};
    }
    std::shared_ptr<KQCell> neighbour = cell->GetNeighbourCell(dir);
    return neighbour ? neighbour->GetCellObject() : nullptr;
}

std::vector<std::shared_ptr<KQObject>> KQObject::GetNeighbourObjects(
    const std::vector<KQDIRECTION>& dirs, const Filter& filter) const {
    std::vector<std::shared_ptr<KQObject>> neighbours;
    if (!m_pCell.lock()) {
        QorLog(2, "Only work for objects on cellmap");
        return neighbours;
    }
    for (KQDIRECTION dir : dirs) {
        std::shared_ptr<KQObject> neighbour = GetNeighbourObject(dir);
        // Directions without an object are left out, so the result keeps the order of dirs but its
        // indexes need not match them. An empty filter lets each neighbour through.
        if (neighbour && (!filter || filter(neighbour))) {
            neighbours.push_back(neighbour);
        }
    }
    return neighbours;
}

std::string KQObject::Dump() const {
    char text[16];
    // At least two hex digits, so type 10 gives 0A. The cast turns -1 into FFFFFFFF, whose eight
    // digits still fit the buffer.
    std::snprintf(text, sizeof(text), "%02X", static_cast<unsigned>(m_iType));
    return text;
}

// Each construction uses up an id. The move flag is looked up once here so that CanMove() does not
// need the table; Parse and Initialize renew it when they set the type.
KQObject::KQObject(KQOBJECT_TYPE type)
    : m_iType(type), m_iRuntimeID(GenerateNewID()), m_bMovesByType(CanMove(type)) {}

// A copy counts as a different object: it takes a new runtime id and leaves out the links to the
// cell, so it needs SetParentCell before it can find neighbours.
KQObject::KQObject(const KQObject& other)
    : IJsonSerializable(other),
      std::enable_shared_from_this<KQObject>(other),
      m_iType(other.m_iType),
      m_iState(other.m_iState),
      m_iRuntimeID(GenerateNewID()),
      m_iPlusCount(other.m_iPlusCount),
      m_bIsAngry(other.m_bIsAngry),
      m_bIsNormal(other.m_bIsNormal),
      m_bIsClimber(other.m_bIsClimber),
      m_bMovesByType(other.m_bMovesByType) {}
