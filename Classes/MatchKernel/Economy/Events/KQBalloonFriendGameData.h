#pragma once
// One player's record in the balloon event's rank lists: the social id ("userId") and the
// balloon score ("score"), read from one element of a "friends" or "ranklist" reply; members
// of another kind read as empty or 0.

#include <json/value.h>

#include <cstdint>
#include <string>

struct KQBALLOON_FRIEND_GAME_DATA {
    void Parse(const Json::Value& value) {
        const Json::Value& id = value.isObject() ? value["userId"] : Json::Value::nullSingleton();
        const Json::Value& score = value.isObject() ? value["score"] : Json::Value::nullSingleton();
        m_strSocialId = id.isString() ? id.asString() : std::string();
        m_iScore = score.isInt() ? score.asInt() : 0;
    }
    void SetBalloonEventScore(int32_t score) { m_iScore = score; }

    std::string m_strSocialId;
    int32_t m_iScore = 0;
};
