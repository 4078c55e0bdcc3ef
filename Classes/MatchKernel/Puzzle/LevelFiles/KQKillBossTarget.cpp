/*
 * Measures a boss fight as a damage count climbing towards a total of hit points. Init copies the
 * weapon types from the boss data and works out the total from the level's unit target value, so
 * that value must be set before Init runs. FeedTarget then hands the count to FeedCount for each
 * object, and the target is finished once the count reaches the total. SetBossFightLevel can put
 * the count part-way, using the same conversion as the total.
 */
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

KQKillBossTarget::KQKillBossTarget(std::weak_ptr<KQLevelRuntimeBase> level)
    : KQTarget(KQTARGET_TYPE_BOSS, std::move(level)) {}

Json::Value KQKillBossTarget::toJSON() const {
    Json::Value value = TargetTypeJSON();
    Json::Value weapons(Json::arrayValue);
    for (KQOBJECT_TYPE type : m_setWeaponTypes) {
        weapons.append(type);
    }
    value["m_setWeaponTypes"] = weapons;
    value["m_iCurCount"] = m_iCurCount;
    value["m_nTotalCount"] = m_nTotalCount;
    return value;
}

void KQKillBossTarget::Parse(const Json::Value& value) {
    if (!IsParsable(value)) {
        return;
    }
    // The weapon set is emptied first and ends up holding just what the JSON lists, whereas each
    // count below keeps its present value when its member is absent or not an int.
    m_setWeaponTypes.clear();
    for (const Json::Value& weapon : value["m_setWeaponTypes"]) {
        if (weapon.isInt()) {
            m_setWeaponTypes.insert(weapon.asInt());
        }
    }
    if (value["m_iCurCount"].isInt()) {
        m_iCurCount = value["m_iCurCount"].asInt();
    }
    if (value["m_nTotalCount"].isInt()) {
        m_nTotalCount = value["m_nTotalCount"].asInt();
    }
}

bool KQKillBossTarget::Init(const std::shared_ptr<KQTargetData>& data) {
    std::shared_ptr<KQBossTargetData> boss = data ? data->GetAsBossTarget() : nullptr;
    if (!boss || boss->m_iTargetType != KQTARGET_TYPE_BOSS) {
        QOR_CONTEXT().print_current_val(data, "pTargetData");
        AbortWithError("Should be boss target!");
    }
    std::optional<int32_t> hitPoints = CountOfShare(1.0f);
    if (!hitPoints) {
        return false;
    }
    // The members are assigned only after CountOfShare has succeeded, so a level without a usable
    // unit leaves this target as it was.
    m_setWeaponTypes = boss->m_setWeapons;
    m_nTotalCount = *hitPoints;
    return true;
}

bool KQKillBossTarget::FeedTarget(const std::shared_ptr<KQObject>& object) {
    return FeedCount(object, m_iCurCount);
}

bool KQKillBossTarget::IsObjectTarget(KQOBJECT_TYPE type, bool /*climber*/) const {
    return m_setWeaponTypes.count(type) > 0;
}

bool KQKillBossTarget::IsTargetFinished() const {
    return m_iCurCount >= m_nTotalCount;
}

int32_t KQKillBossTarget::GetTargetCollected() const {
    return m_iCurCount;
}

float KQKillBossTarget::GetTargetValue() const {
    return static_cast<float>(m_iCurCount) * LevelUnitTargetValue();
}

std::shared_ptr<KQKillBossTarget> KQKillBossTarget::GetAsKillBossTarget() {
    return std::static_pointer_cast<KQKillBossTarget>(shared_from_this());
}

int32_t KQKillBossTarget::GetTotalCount() const {
    return m_nTotalCount;
}

void KQKillBossTarget::SetBossFightLevel(KQBOSS_FIGHT_LEVEL level) {
    if (!KQVersionConfig::Config().m_bBossFightStages) {
        return;
    }
    float share = 0;
    switch (level) {
        case KQBOSS_FIGHT_LEVEL_0:
            m_iCurCount = 0;
            return;
        case KQBOSS_FIGHT_LEVEL_1:
            share = 0.1f;
            break;
        case KQBOSS_FIGHT_LEVEL_2:
            share = 0.2f;
            break;
        default:
            return;
    }
    // The count is replaced, not raised: at a unit of 0.005 a share of 0.2 gives 40 of 200 hit
    // points, whatever was collected before. If no count can be worked out, the old one stays.
    if (std::optional<int32_t> damage = CountOfShare(share)) {
        m_iCurCount = *damage;
    }
}

std::optional<int32_t> KQKillBossTarget::CountOfShare(float share) const {
    // The test below is a negated comparison so that a NaN unit is refused as well as 0 and
    // negative ones.
    float unit = LevelUnitTargetValue();
    // A unit of 0 would make the count infinite.
    if (!(unit > 0)) {
        QorLog(2, "%s:%d, %s", "KQKillBossTarget", __LINE__,
               "The level's unit target value must be above 0");
        return std::nullopt;
    }
    // Adding 0.5 before the cast rounds to the nearest whole number, where a bare cast would cut a
    // quotient of 99.99 to 99. A unit of 0.01 and a share of 1 give about 100.5, hence 100.
    return static_cast<int32_t>(share / unit + 0.5f);
}
