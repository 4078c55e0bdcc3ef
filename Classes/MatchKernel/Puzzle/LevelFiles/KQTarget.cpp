/*
 * Makes targets by type or from saved JSON and holds the steps that both kinds share. Creating
 * from JSON first creates by type and then lets the new target parse the same value. A target
 * holds its level weakly, so the level has to be locked for each question and may be gone by then.
 * An unknown type or a malformed record is logged and gives null or false.
 */
#include "KQTarget.h"

#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "libQorSDK/core/internal/QorLog.h"

KQTarget::KQTarget(int32_t targetType, std::weak_ptr<KQLevelRuntimeBase> level)
    : m_iTargetType(targetType), m_pLevel(std::move(level)) {}

std::shared_ptr<KQTarget> KQTarget::Create(int32_t targetType,
                                           std::weak_ptr<KQLevelRuntimeBase> level) {
    switch (targetType) {
        case KQTARGET_TYPE_COLLECT:
            return std::make_shared<KQCollectTarget>(std::move(level));
        case KQTARGET_TYPE_BOSS:
            return std::make_shared<KQKillBossTarget>(std::move(level));
        default:
            QorLog(2, "%s:%d, Unknown target type %d", "Create", __LINE__, targetType);
            return nullptr;
    }
}

std::shared_ptr<KQTarget> KQTarget::Create(const Json::Value& value,
                                           std::weak_ptr<KQLevelRuntimeBase> level) {
    if (!value.isObject() || !value["targetType"].isInt()) {
        QorLog(2, "%s:%d, %s", "Create", __LINE__,
               "a saved target needs an integral \"targetType\"");
        return nullptr;
    }
    std::shared_ptr<KQTarget> target = Create(value["targetType"].asInt(), std::move(level));
    if (target) {
        target->Parse(value);
    }
    return target;
}

float KQTarget::LevelUnitTargetValue() const {
    std::shared_ptr<KQLevelRuntimeBase> level = m_pLevel.lock();
    if (!level) {
        QorLog(2, "%s:%d, %s", "GetUnitTargetValue", __LINE__, "The target's level is gone");
        return 0;
    }
    return level->GetUnitTargetValue();
}

bool KQTarget::FeedCount(const std::shared_ptr<KQObject>& object, int32_t& count) const {
    // On false the count is untouched. An angry object passes this test but reports 0, so the
    // target takes it without its count growing.
    if (!object || !IsObjectTarget(object->GetType(), object->IsClimber())) {
        return false;
    }
    count += object->GetCountOnTarget();
    return true;
}

Json::Value KQTarget::TargetTypeJSON() const {
    Json::Value value(Json::objectValue);
    value["targetType"] = m_iTargetType;
    return value;
}

bool KQTarget::IsParsable(const Json::Value& value) {
    // JsonCpp reads an absent key as null, so a save without this target is skipped with no log
    // entry.
    if (value.isNull()) {
        return false;
    }
    if (!value.isObject()) {
        QorLog(2, "%s:%d, %s", "Parse", __LINE__, "a saved target must be an object");
        return false;
    }
    return true;
}
