/*
 * Turns the event service's JSON reply into a plain description. Each member is read on its own,
 * so one of the wrong kind falls back to a default without spoiling the others. Parse accepts any
 * object, even an empty one, so true does not mean that the times and prices make sense.
 */
#include "KQBalloonEventDesc.h"

#include "Classes/MatchKernel/Economy/Events/KQEventReplies.h"

namespace {

constexpr int32_t kDefaultVersion = 3;

std::vector<int32_t> IntList(const Json::Value& value, const char* key) {
    std::vector<int32_t> list;
    const Json::Value& member = value[key];
    if (!member.isArray()) {
        return list;
    }
    for (Json::ArrayIndex i = 0; i < member.size() && i < BALLOON_EVENT_DESC::kMaxListSize; ++i) {
        // A bad element becomes 0 instead of being dropped, so later elements keep their
        // positions: [5, "x", 7] gives 5, 0, 7.
        list.push_back(member[i].isInt() ? member[i].asInt() : 0);
    }
    return list;
}

float FloatOf(const Json::Value& value, const char* key) {
    const Json::Value& member = value[key];
    // isNumeric accepts integers too, so a 2 in the reply reads as 2.0.
    return member.isNumeric() ? member.asFloat() : 0.0f;
}

}  // namespace

bool BALLOON_EVENT_DESC::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return false;
    }
    m_iId = KQEventReplyInt(value, "id");
    m_iStartTime = KQEventReplyInt(value, "startTime");
    m_iEndTime = KQEventReplyInt(value, "endTime");
    m_iNextStartTime = KQEventReplyInt(value, "nextStartTime");
    m_iPreparationDuration = KQEventReplyInt(value, "preparationDuration");
    m_iActiveDuration = KQEventReplyInt(value, "activeDuration");
    m_iShowRankDuration = KQEventReplyInt(value, "showRankDuration");
    // Read as an integer.
    m_fSaveBalloonPrice = static_cast<float>(KQEventReplyInt(value, "saveBalloonPrice"));
    m_fSaveBalloonPower = FloatOf(value, "saveBalloonPower");
    m_fItemPower = FloatOf(value, "itemPower");
    m_aItemPrices = IntList(value, "itemPrices");
    m_aBuyTimePrices = IntList(value, "buyTimePrices");
    m_aRewardIds = IntList(value, "rewardIds");
    m_aRewardCount = IntList(value, "rewardCount");
    m_aRewardScores = IntList(value, "rewardScores");
    m_aRankRewardCrystal = IntList(value, "rankRewardCrystal");
    const Json::Value& dataUrl = value["dataUrl"];
    m_strDataUrl = dataUrl.isString() ? dataUrl.asString() : std::string();
    m_iEventVersion = KQEventReplyInt(value, "eventVersion", kDefaultVersion);
    // A missing key gives 3, but a key that is present with a value of the wrong kind gives 0.
    m_iMinVersion =
        value.isMember("minVersion") ? KQEventReplyInt(value, "minVersion", 0) : kDefaultVersion;
    return true;
}
