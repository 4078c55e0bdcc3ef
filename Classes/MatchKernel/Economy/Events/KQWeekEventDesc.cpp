/*
 * Turns the event service's reply into typed fields, narrowing the event's window at both ends and
 * filling in version numbers the reply lacks.
 */
#include "KQWeekEventDesc.h"

#include "Classes/MatchKernel/Economy/Events/KQEventReplies.h"

namespace {

constexpr int32_t kDefaultVersion = 3;

}  // namespace

bool WEEK_EVENT_DESC::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return false;
    }
    m_iId = KQEventReplyInt(value, "id");
    // Shifted in 64 bits, then held within 32: a time near the limits must not wrap.
    const auto shifted = [](int32_t time, int32_t shift) {
        const int64_t moved = int64_t{time} + shift;
        return static_cast<int32_t>(moved < INT32_MIN   ? INT32_MIN
                                    : moved > INT32_MAX ? INT32_MAX
                                                        : moved);
    };
    // Each end gets its own draw: with shifts of 7 and 30, a window from 1000 to 5000 becomes 1007
    // to 4970.
    const int32_t startShift = KQEventTimeShift();
    const int32_t endShift = KQEventTimeShift();
    m_iStartTime = shifted(KQEventReplyInt(value, "startTime"), startShift);
    m_iEndTime = shifted(KQEventReplyInt(value, "endTime"), -endShift);
    const Json::Value& dataUrl = value["dataUrl"];
    m_strDataUrl = dataUrl.isString() ? dataUrl.asString() : std::string();
    // The two versions differ for a member of the wrong kind: minVersion then reads as 0,
    // eventVersion as 3. Only a missing minVersion gives 3.
    m_iMinVersion =
        value.isMember("minVersion") ? KQEventReplyInt(value, "minVersion", 0) : kDefaultVersion;
    m_iEventVersion = KQEventReplyInt(value, "eventVersion", kDefaultVersion);
    return true;
}
