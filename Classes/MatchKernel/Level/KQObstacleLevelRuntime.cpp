/*
 * Runs one part of an obstacle level on the ordinary level runtime, with the part's index carried
 * into its names, its archive and the clear state it records at the end.
 */
#include "KQObstacleLevelRuntime.h"

#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kPartCount = 3;

}  // namespace

std::shared_ptr<KQObstacleLevelRuntime> KQObstacleLevelRuntime::Create(int32_t index) {
    return std::make_shared<KQObstacleLevelRuntime>(index);
}

KQObstacleLevelRuntime::KQObstacleLevelRuntime(int32_t index) : m_nIdx(index) {
    SetArchiveEnabled(false);
}

std::string KQObstacleLevelRuntime::GetBILevelName() const {
    return std::to_string(GetLevelId()) + "_" + std::to_string(m_nIdx + 1);
}

std::string KQObstacleLevelRuntime::GetCurrentFlurryLevelID() const {
    return "level_result_" + std::to_string(GetLevelId()) + "_" + std::to_string(m_nIdx);
}

bool KQObstacleLevelRuntime::UpdateResultToUserData(bool success) {
    GetUserData()->SetObstacleLevelClearState(m_nIdx, success, GetLevelResult().iStar);
    return true;
}

Json::Value KQObstacleLevelRuntime::toJSON() const {
    Json::Value value = KQLevelRuntime::toJSON();
    value["m_nIdx"] = m_nIdx;
    return value;
}

bool KQObstacleLevelRuntime::TryParse(const Json::Value& value) {
    const Json::Value index = value.isObject() ? value["m_nIdx"] : Json::Value();
    // The index is checked before the base class parses, so a bad one is refused while the level
    // is still untouched. A missing index is accepted.
    if (!index.isNull() && (!index.isInt() || index.asInt() < 0 || index.asInt() >= kPartCount)) {
        QorLog(2, "%s:%d, %s", "TryParse", __LINE__, "the archived obstacle part is not 0 to 2");
        return false;
    }
    if (!KQLevelRuntime::TryParse(value)) {
        return false;
    }
    // Taken over only once the base has parsed; without an archived index the one given at
    // creation stays.
    if (index.isInt()) {
        m_nIdx = index.asInt();
    }
    return true;
}
