/*
 * Reads the event description from a reply, giving defaults for unusable members and narrowing the
 * event's time window by random shifts.
 */
#include "KQWeekEventDesc.h"

#include "Classes/MatchKernel/Puzzle/KQRandom.h"

namespace {

constexpr int32_t kDefaultVersion = 3;

}  // namespace

// The object test comes first because looking up a key in another kind of value, such as an array,
// would fail.
int32_t KQEventReplyInt(const Json::Value& value, const char* key, int32_t fallback) {
    if (!value.isObject()) {
        return fallback;
    }
    const Json::Value& member = value[key];
    return member.isInt() ? member.asInt() : fallback;
}

int32_t KQEventTimeShift() {
    const float fraction = static_cast<float>(KQRandomNext()) * 0x1p-31f;
    return 5 + static_cast<int32_t>(fraction * 30.0f);
}

bool WEEK_EVENT_DESC::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return false;
    }
    m_iId = KQEventReplyInt(value, "id");
    // Shifted in 64 bits, then held within 32: a time near the limits must not wrap.
    const auto shifted = [](int32_t time, int32_t shift) {
        const int64_t moved = int64_t{time} + shift;
        return static_cast<int32_t>(moved < INT32_MIN ? INT32_MIN
                                    : moved > INT32_MAX ? INT32_MAX
                                                        : moved);
    };
    // Two separate draws, start later and end earlier: 1000 to 5000 with shifts 20 and 10 becomes
    // 1020 to 4990. Parsing the same reply again may give other times.
    const int32_t startShift = KQEventTimeShift();
    const int32_t endShift = KQEventTimeShift();
    m_iStartTime = shifted(KQEventReplyInt(value, "startTime"), startShift);
    m_iEndTime = shifted(KQEventReplyInt(value, "endTime"), -endShift);
    const Json::Value& dataUrl = value["dataUrl"];
    m_strDataUrl = dataUrl.isString() ? dataUrl.asString() : std::string();
    // A missing minVersion gives 3, but one that is present and not an integer gives 0;
    // eventVersion falls back to 3 in both cases.
    m_iMinVersion = value.isMember("minVersion") ? KQEventReplyInt(value, "minVersion", 0)
                                                 : kDefaultVersion;
    m_iEventVersion = KQEventReplyInt(value, "eventVersion", kDefaultVersion);
    return true;
}
