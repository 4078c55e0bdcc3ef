#pragma once
// The configuration the game server sends at start-up in answer to "login": whether a
// holiday sale runs, the daily events active today and the tuning values (DYNAMIC_CONFIG).
// The reply is outside input: members of the wrong type are logged by key and read as their
// defaults. Main thread only.

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

// One daily event: active between its start and end, each day from a local hour for a
// duration.
class DAILY_EVENT : public IJsonSerializable {
public:
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Seconds from KQClock's now to the event's next daily start in local time, by the
    // offset of the day it starts on (a daylight-saving change between counts); -1, logged,
    // for a start hour outside 0 to 23.
    int32_t CalculateSecondsToThisEventFromNow() const;

    int32_t m_iId = 0;
    std::string m_strName;
    // As sent.
    std::string m_strStartTime;
    std::string m_strEndTime;
    // Local hour of the daily start.
    int32_t m_iInDayStartTime = 0;
    int32_t m_iInDayDuration = 0;
    int32_t m_iReward = 0;
};

class SERVER_CONFIG : public IJsonSerializable {
public:
    Json::Value toJSON() const override;
    // The holiday flag, the daily events (a new list replaces the old one) and the dynamic
    // configuration's Parse of "dynamic_config".
    void Parse(const Json::Value& value) override;

    bool IsInHolidayEvent() const { return m_bInHolidayEvent; }
    const std::vector<DAILY_EVENT>& GetDailyEvents() const { return m_kDailyEvents; }
    DYNAMIC_CONFIG& GetDynamicConfig() { return m_kDynamicConfig; }
    const DYNAMIC_CONFIG& GetDynamicConfig() const { return m_kDynamicConfig; }

private:
    bool m_bInHolidayEvent = false;
    // "active_daily_event" as received.
    Json::Value m_kActiveDailyEvent;
    std::vector<DAILY_EVENT> m_kDailyEvents;
    DYNAMIC_CONFIG m_kDynamicConfig;
};
