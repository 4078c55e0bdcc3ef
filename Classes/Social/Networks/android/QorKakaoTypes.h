#pragma once
// What the Kakao bridge sends and hands back: a user's profile, the content of a link
// message, and the delegate a Kakao build of the game registers.

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

// A Kakao user ("user_id", "nickname", "profile_image_url", "hashed_talk_user_id",
// "message_blocked", "friend_nickname", "supported_device").
struct KaKao_UserInfo {
    std::string m_strUserId;
    std::string m_strNickname;
    std::string m_strProfileImageUrl;
    std::string m_strHashedTalkUserId;
    bool m_bMessageBlocked = false;
    std::string m_strFriendNickname;
    bool m_bSupportedDevice = false;

    // A member missing or of another type (or a value that is no object) reads as empty
    // text or false.
    void Parse(const Json::Value& object);
    Json::Value toJSON() const;
};

// The content of a link message.
struct SEND_MESSAGE_DATA {
    std::string m_strSenderName;
    std::string m_strLevelName;
    std::string m_strMessage;
    int m_iLevelScore = 0;
    // A file name of the game's resources.
    std::string m_strImageName;

    std::string GetLevelScore() const;
    std::string GetImagePath() const;
};

using KakaoExecuteParams = std::map<std::string, std::string>;

// Each report starts with (success, status code, message text).
class IQorSocialKakaoDelegate {
public:
    virtual void OnLoginResult(bool ok, int status, const std::string& message) = 0;
    virtual void OnLogoutResult(bool ok, int status, const std::string& message) = 0;
    virtual void OnUnregisterResult(bool ok, int status, const std::string& message) = 0;
    virtual void OnLocalUser(bool ok, int status, const std::string& message,
                             const KaKao_UserInfo& user) = 0;
    virtual void OnFriends(bool ok, int status, const std::string& message,
                           const std::vector<KaKao_UserInfo>& appFriends,
                           const std::vector<KaKao_UserInfo>& otherFriends) = 0;
    virtual void OnMessageSent(bool ok, int status, const std::string& message) = 0;
    virtual void OnStoryPosted(bool ok, int status, const std::string& message) = 0;

protected:
    ~IQorSocialKakaoDelegate() = default;
};
