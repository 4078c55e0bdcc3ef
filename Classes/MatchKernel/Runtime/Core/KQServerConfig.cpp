/*
 * Turns the server's JSON reply into typed fields and back. SERVER_CONFIG::Parse reads the holiday
 * flag, lets DAILY_EVENT::Parse fill one event per listed object and hands the tuning values on to
 * their own Parse. The two readers below give each event field either the sent value or 0 or empty
 * text, so nothing of an earlier reply stays in them. A reply or event that is no object is logged
 * and leaves the fields as they were.
 */
#include "KQServerConfig.h"

#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQLocalTime.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

void LogInvalid(const char* owner, const char* key) {
    QorLog(2, "%s::Parse, invalid %s value ignored", owner, key);
}

// A missing key reads as null, which is no int, so it is logged and zeroed like a wrong type.
// JsonCpp counts 7.0 as an int, but not 7.5 or a number beyond 32 bits.
void ReadInt(const Json::Value& value, const char* key, int32_t& field) {
    const Json::Value& member = value[key];
    if (member.isInt()) {
        field = member.asInt();
    } else {
        field = 0;
        LogInvalid("DAILY_EVENT", key);
    }
}

void ReadString(const Json::Value& value, const char* key, std::string& field) {
    const Json::Value& member = value[key];
    if (member.isString()) {
        field = member.asString();
    } else {
        field.clear();
        LogInvalid("DAILY_EVENT", key);
    }
}

}  // namespace

Json::Value DAILY_EVENT::toJSON() const {
    Json::Value value(Json::objectValue);
    value["id"] = m_iId;
    value["event_name"] = m_strName;
    value["event_start_time"] = m_strStartTime;
    value["event_end_time"] = m_strEndTime;
    value["event_in_day_start_time"] = m_iInDayStartTime;
    value["event_in_day_duration"] = m_iInDayDuration;
    value["event_reward"] = m_iReward;
    return value;
}

void DAILY_EVENT::Parse(const Json::Value& value) {
    // Must come before the first read: looking up a key in, say, an array or a number fails an
    // assertion in JsonCpp.
    if (!value.isObject()) {
        QorLog(2, "DAILY_EVENT::Parse, invalid daily event");
        return;
    }
    ReadInt(value, "id", m_iId);
    ReadString(value, "event_name", m_strName);
    ReadString(value, "event_start_time", m_strStartTime);
    ReadString(value, "event_end_time", m_strEndTime);
    ReadInt(value, "event_in_day_start_time", m_iInDayStartTime);
    ReadInt(value, "event_in_day_duration", m_iInDayDuration);
    ReadInt(value, "event_reward", m_iReward);
}

int32_t DAILY_EVENT::CalculateSecondsToThisEventFromNow() const {
    if (m_iInDayStartTime < 0 || m_iInDayStartTime > 23) {
        QorLog(2, "DAILY_EVENT %d starts at no hour of the day (%d)", m_iId, m_iInDayStartTime);
        return -1;
    }
    const int64_t now = KQClock::Get().WallSeconds();
    // Subtracts in 64 bits and narrows only the gap. At 22:30 with start hour 21 the next start is
    // tomorrow, 81000 seconds away on a day without a clock change.
    return static_cast<int32_t>(NextLocalTimeOfDay(now, m_iInDayStartTime, 0, 0) - now);
}

Json::Value SERVER_CONFIG::toJSON() const {
    Json::Value value(Json::objectValue);
    value["is_in_holiday_event"] = m_bInHolidayEvent;
    // Writes the received JSON, not the parsed list, so entries that Parse skipped and keys it
    // does not read are kept.
    value["active_daily_event"] = m_kActiveDailyEvent;
    value["dynamic_config"] = m_kDynamicConfig.toJSON();
    return value;
}

void SERVER_CONFIG::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        QorLog(2, "SERVER_CONFIG::Parse, invalid server config");
        return;
    }
    const Json::Value& holiday = value["is_in_holiday_event"];
    m_bInHolidayEvent = holiday.isBool() && holiday.asBool();
    // An absent flag is quietly false; only a value of another type is logged.
    if (!holiday.isBool() && !holiday.isNull()) {
        LogInvalid("SERVER_CONFIG", "is_in_holiday_event");
    }

    m_kActiveDailyEvent = value["active_daily_event"];
    std::vector<DAILY_EVENT> events;
    if (m_kActiveDailyEvent.isArray()) {
        for (const Json::Value& entry : m_kActiveDailyEvent) {
            // An entry that is no object is skipped, as Parse would leave an event of default
            // values in the list. An object with bad members is still listed, with those members
            // defaulted.
            if (entry.isObject()) {
                events.emplace_back().Parse(entry);
            } else {
                LogInvalid("SERVER_CONFIG", "active_daily_event");
            }
        }
    } else if (!m_kActiveDailyEvent.isNull()) {
        LogInvalid("SERVER_CONFIG", "active_daily_event");
    }
    // Replaces the old list also when the key is missing or no array; the list is then empty.
    m_kDailyEvents = std::move(events);

    m_kDynamicConfig.Parse(value["dynamic_config"]);
}
