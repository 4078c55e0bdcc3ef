#include "QorKakaoTypes.h"

#include "engine/FileUtils.h"

namespace {

std::string Text(const Json::Value& object, const char* key) {
    const Json::Value& member = object[key];
    return member.isString() ? member.asString() : std::string();
}

bool Flag(const Json::Value& object, const char* key) {
    const Json::Value& member = object[key];
    return member.isBool() && member.asBool();
}

}  // namespace

void KaKao_UserInfo::Parse(const Json::Value& object) {
    if (!object.isObject()) {
        *this = KaKao_UserInfo();
        return;
    }
    m_strUserId = Text(object, "user_id");
    m_strNickname = Text(object, "nickname");
    m_strProfileImageUrl = Text(object, "profile_image_url");
    m_strHashedTalkUserId = Text(object, "hashed_talk_user_id");
    m_bMessageBlocked = Flag(object, "message_blocked");
    m_strFriendNickname = Text(object, "friend_nickname");
    m_bSupportedDevice = Flag(object, "supported_device");
}

Json::Value KaKao_UserInfo::toJSON() const {
    Json::Value object(Json::objectValue);
    object["user_id"] = m_strUserId;
    object["nickname"] = m_strNickname;
    object["profile_image_url"] = m_strProfileImageUrl;
    object["hashed_talk_user_id"] = m_strHashedTalkUserId;
    object["message_blocked"] = m_bMessageBlocked;
    object["friend_nickname"] = m_strFriendNickname;
    object["supported_device"] = m_bSupportedDevice;
    return object;
}

std::string SEND_MESSAGE_DATA::GetLevelScore() const { return std::to_string(m_iLevelScore); }

std::string SEND_MESSAGE_DATA::GetImagePath() const {
    return engine::FileUtils::shared().fullPathFor(m_strImageName);
}
