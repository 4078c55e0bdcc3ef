/*
 * Tracks how many objects of one type have been collected against a required number. Init takes
 * the type, required count and climber flag from level data; feeding then works on m_iCurCount,
 * which the finished test and the target value read. The JSON form carries all four fields.
 */
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQCollectTarget::KQCollectTarget(std::weak_ptr<KQLevelRuntimeBase> level)
    : KQTarget(KQTARGET_TYPE_COLLECT, std::move(level)) {}

Json::Value KQCollectTarget::toJSON() const {
    Json::Value value = TargetTypeJSON();
    value["m_iType"] = m_iType;
    value["m_iCount"] = m_iCount;
    value["m_iCurCount"] = m_iCurCount;
    // Written as 1 or 0 because Parse accepts only an integer here; a JSON true would be ignored.
    value["m_bIsClimber"] = m_bIsClimber ? 1 : 0;
    return value;
}

void KQCollectTarget::Parse(const Json::Value& value) {
    if (!IsParsable(value)) {
        return;
    }
    // A missing or non-integer key leaves its member unchanged, so a partial record updates only
    // what it holds.
    if (value["m_iType"].isInt()) {
        m_iType = value["m_iType"].asInt();
    }
    if (value["m_iCount"].isInt()) {
        m_iCount = value["m_iCount"].asInt();
    }
    if (value["m_iCurCount"].isInt()) {
        m_iCurCount = value["m_iCurCount"].asInt();
    }
    if (value["m_bIsClimber"].isInt()) {
        m_bIsClimber = value["m_bIsClimber"].asInt() != 0;
    }
}

bool KQCollectTarget::Init(const std::shared_ptr<KQTargetData>& data) {
    std::shared_ptr<KQCollectTargetData> collect = data ? data->GetAsCollectTarget() : nullptr;
    if (!collect || collect->m_iTargetType != KQTARGET_TYPE_COLLECT) {
        QOR_CONTEXT().print_current_val(data, "pTargetData");
        AbortWithError("Target data must be valid!");
    }
    InitData(collect->m_iObjType, collect->m_iCount, collect->m_bIsClimber);
    return true;
}

// Leaves m_iCurCount alone, so initialising again keeps the progress.
void KQCollectTarget::InitData(KQOBJECT_TYPE type, int32_t count, bool climber) {
    m_iType = type;
    m_iCount = count;
    m_bIsClimber = climber;
}

bool KQCollectTarget::FeedTarget(const std::shared_ptr<KQObject>& object) {
    return FeedCount(object, m_iCurCount);
}

bool KQCollectTarget::IsObjectTarget(KQOBJECT_TYPE type, bool climber) const {
    // The caller's climber argument picks the comparison, not m_bIsClimber.
    return climber ? IsClimberTarget(m_iType, type) : type == m_iType;
}

bool KQCollectTarget::IsTargetFinished() const {
    // A required count of 0 is finished before anything is collected (0 >= 0).
    return m_iCurCount >= m_iCount;
}

int32_t KQCollectTarget::GetTargetCollected() const {
    return m_iCurCount;
}

float KQCollectTarget::GetTargetValue() const {
    // Not capped at m_iCount: 12 collected of 10 yields 12 units.
    return static_cast<float>(m_iCurCount) * LevelUnitTargetValue();
}

std::shared_ptr<KQCollectTarget> KQCollectTarget::GetAsCollectTarget() {
    return std::static_pointer_cast<KQCollectTarget>(shared_from_this());
}
