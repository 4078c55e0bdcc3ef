// The level's targets: collect and boss target data and the level's list of them.
#include <algorithm>
#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelFileInput.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/internal/QorAssert.h"

// The type must already be known to be one of the two: an unknown one aborts, and no value is
// returned after that. CreateTargetDataFromFile tests the type before it calls this.
std::shared_ptr<KQTargetData> KQTargetData::CreateTargetData(int32_t targetType) {
    switch (targetType) {
        case KQTARGET_TYPE_COLLECT:
            return std::make_shared<KQCollectTargetData>();
        case KQTARGET_TYPE_BOSS:
            return std::make_shared<KQBossTargetData>();
        default:
            QOR_CONTEXT().print_current_val(targetType, "iType");
            AbortWithError("Invalid target types");
    }
}

std::shared_ptr<KQTargetData> KQTargetData::CreateTargetDataFromFile(KQLevelFileInput& input,
                                                                     int32_t version) {
    const int32_t targetType = input.ReadInt();
    // Tested here so that a bad file is refused with an exception instead of reaching the abort in
    // CreateTargetData.
    if (targetType != KQTARGET_TYPE_COLLECT && targetType != KQTARGET_TYPE_BOSS) {
        throw KQLevelFileRefusal("unknown target type " + std::to_string(targetType));
    }
    std::shared_ptr<KQTargetData> target = CreateTargetData(targetType);
    target->Load(input, version);
    return target;
}

void KQTargetData::SaveTargetDataToFile(const KQTargetData& target, QorIFile* file) {
    QorFileWriter(file).WriteInt(target.m_iTargetType);
    target.Save(file);
}

Json::Value KQCollectTargetData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["targetType"] = m_iTargetType;
    value["type"] = m_iObjType;
    value["count"] = m_iCount;
    return value;
}

void KQCollectTargetData::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    if (value["type"].isInt()) {
        m_iObjType = value["type"].asInt();
    }
    if (value["count"].isInt()) {
        m_iCount = value["count"].asInt();
    }
}

std::shared_ptr<KQCollectTargetData> KQCollectTargetData::GetAsCollectTarget() {
    return std::static_pointer_cast<KQCollectTargetData>(shared_from_this());
}

void KQCollectTargetData::Load(KQLevelFileInput& input, int32_t version) {
    m_iObjType = input.ReadInt();
    m_iCount = input.ReadInt();
    // Records before version 24 end after the count, so reading a flag from them would consume
    // bytes of whatever follows. Save writes the flag each time, so its output has to be read back
    // as version 24 or later.
    if (version >= 24) {
        m_bIsClimber = input.ReadBool();
    }
}

void KQCollectTargetData::Save(QorIFile* file) const {
    QorFileWriter writer(file);
    writer.WriteInt(m_iObjType);
    writer.WriteInt(m_iCount);
    writer.WriteBool(m_bIsClimber);
}

Json::Value KQBossTargetData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["targetType"] = m_iTargetType;
    Json::Value weapons(Json::arrayValue);
    for (KQOBJECT_TYPE weapon : m_setWeapons) {
        weapons.append(weapon);
    }
    value["weapons"] = weapons;
    return value;
}

void KQBossTargetData::Parse(const Json::Value& value) {
    // Without a weapons array the present set is kept. With one, even an empty one, the set is
    // replaced, and entries that are not integers are skipped.
    if (!value.isObject() || !value["weapons"].isArray()) {
        return;
    }
    m_setWeapons.clear();
    for (const Json::Value& weapon : value["weapons"]) {
        if (weapon.isInt()) {
            m_setWeapons.insert(weapon.asInt());
        }
    }
}

std::shared_ptr<KQBossTargetData> KQBossTargetData::GetAsBossTarget() {
    return std::static_pointer_cast<KQBossTargetData>(shared_from_this());
}

void KQBossTargetData::Load(KQLevelFileInput& input, int32_t) {
    int32_t count = input.ReadCount("boss weapon", 4);
    m_setWeapons.clear();
    for (int32_t i = 0; i < count; ++i) {
        // Duplicates collapse in the set: a record listing 5, 5, 7 reads three values but leaves
        // two weapons, and Save then writes a count of 2.
        m_setWeapons.insert(input.ReadInt());
    }
    m_fValue = input.ReadFloat();
}

void KQBossTargetData::Save(QorIFile* file) const {
    QorFileWriter writer(file);
    writer.WriteInt(static_cast<int>(m_setWeapons.size()));
    for (KQOBJECT_TYPE weapon : m_setWeapons) {
        writer.WriteInt(weapon);
    }
    writer.WriteFloat(m_fValue);
}

namespace {

// Copies by the actual kind, which a copy through the base type would lose. Whatever is not a
// collect target must be a boss target, or the reference cast throws std::bad_cast, so a new kind
// needs a branch here.
std::shared_ptr<KQTargetData> CopyOf(const KQTargetData& target) {
    if (auto collect = dynamic_cast<const KQCollectTargetData*>(&target)) {
        return std::make_shared<KQCollectTargetData>(*collect);
    }
    return std::make_shared<KQBossTargetData>(dynamic_cast<const KQBossTargetData&>(target));
}

}  // namespace

// The boss target exists from the start because copying, toJSON and Parse dereference it without a
// null test.
KQLevelTargets::KQLevelTargets() : m_pBossTarget(std::make_shared<KQBossTargetData>()) {}

// Copies the targets themselves, not the pointers, so changing a target in one list leaves the
// other list alone.
KQLevelTargets::KQLevelTargets(const KQLevelTargets& other)
    : IJsonSerializable(other),
      m_pBossTarget(std::make_shared<KQBossTargetData>(*other.m_pBossTarget)) {
    for (const auto& target : other.m_aTargets) {
        m_aTargets.push_back(CopyOf(*target));
    }
}

KQLevelTargets& KQLevelTargets::operator=(const KQLevelTargets& other) {
    if (this != &other) {
        // The copy is complete before a member changes, so an exception while copying leaves this
        // object as it was.
        KQLevelTargets copy(other);
        m_aTargets = std::move(copy.m_aTargets);
        m_pBossTarget = std::move(copy.m_pBossTarget);
    }
    return *this;
}

int KQLevelTargets::FindTargetDataByObjType(KQOBJECT_TYPE type, bool climber) const {
    for (size_t i = 0; i < m_aTargets.size(); ++i) {
        auto collect = m_aTargets[i]->GetAsCollectTarget();
        if (collect && collect->m_iObjType == type && collect->m_bIsClimber == climber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<KQCollectTargetData> KQLevelTargets::GetTargetDataByObjType(
    KQOBJECT_TYPE type, bool /*climber*/) const {
    for (const auto& target : m_aTargets) {
        std::shared_ptr<KQCollectTargetData> collect = target->GetAsCollectTarget();
        if (!collect) {
            QOR_FATAL("All targets now should be collect target...");
        }
        // The type alone decides here. With two entries of type 3, the first for climbers and the
        // second not, FindTargetDataByObjType(3, false) gives index 1 while this returns the entry
        // at index 0.
        if (collect->m_iObjType == type) {
            return collect;
        }
    }
    return nullptr;
}

Json::Value KQLevelTargets::toJSON() const {
    Json::Value value(Json::objectValue);
    Json::Value collect(Json::arrayValue);
    for (const auto& target : m_aTargets) {
        collect.append(target->toJSON());
    }
    value["collectTargets"] = collect;
    value["bossTarget"] = m_pBossTarget->toJSON();
    return value;
}

void KQLevelTargets::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    if (value["collectTargets"].isArray()) {
        m_aTargets.clear();
        for (const Json::Value& element : value["collectTargets"]) {
            // Each element makes an entry, even one that is not an object, which keeps the default
            // values. The list is thus as long as the array.
            auto target = std::make_shared<KQCollectTargetData>();
            target->Parse(element);
            m_aTargets.push_back(target);
        }
    }
    // A missing key reads as null in JsonCpp, which the boss target's Parse ignores, so its
    // weapons stay unchanged.
    m_pBossTarget->Parse(value["bossTarget"]);
}
