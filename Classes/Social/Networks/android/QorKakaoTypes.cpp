/*
 * Converts a Kakao user between JSON and plain fields, and turns a link message's score and image
 * name into the text forms a sender needs. Parse and toJSON use the same seven keys, so a key
 * changed in one has to change in the other for a written user to read back the same.
 */
#include "QorKakaoTypes.h"

#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorJsonText.h"

// Assigns every field, so nothing of an earlier user remains when an object is parsed into again.
void KaKao_UserInfo::Parse(const Json::Value& object) {
    m_strUserId = JsonMemberText(object, "user_id");
    m_strNickname = JsonMemberText(object, "nickname");
    m_strProfileImageUrl = JsonMemberText(object, "profile_image_url");
    m_strHashedTalkUserId = JsonMemberText(object, "hashed_talk_user_id");
    m_bMessageBlocked = JsonMemberFlag(object, "message_blocked");
    m_strFriendNickname = JsonMemberText(object, "friend_nickname");
    m_bSupportedDevice = JsonMemberFlag(object, "supported_device");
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

std::string SEND_MESSAGE_DATA::GetLevelScore() const {
    return std::to_string(m_iLevelScore);
}

std::string SEND_MESSAGE_DATA::GetImagePath() const {
    return engine::FileUtils::shared().fullPathFor(m_strImageName);
}
