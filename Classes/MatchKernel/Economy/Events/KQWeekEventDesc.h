#pragma once
// The weekly tournament's description as the event service sends it ("desc"). The reply is
// outside input: members of another kind read as their defaults. The start is moved later
// and the end earlier by 5 to 34 seconds each (two draws, start first), so that players do
// not all arrive at the same second.

#include <json/value.h>

#include <cstdint>
#include <string>

struct WEEK_EVENT_DESC {
    // False, changing nothing, when the value is not an object.
    bool Parse(const Json::Value& value);

    int32_t m_iId = 0;
    int32_t m_iStartTime = 0;
    int32_t m_iEndTime = 0;
    std::string m_strDataUrl;
    // 0 before any description; 3 for a description without the key.
    int32_t m_iMinVersion = 0;
    int32_t m_iEventVersion = 3;
};
