#pragma once
// What the Sina Weibo bridge sends and hands back: a user's profile, the content of a
// message, and the delegate a Weibo build of the game registers.

#include <json/value.h>

#include <string>
#include <vector>

// A Weibo user; read from Weibo's "idstr", "screen_name" and "profile_image_url", written
// as "id", "screen_name" and "profile_image_url".
struct QorSinaWeibo_UserInfo {
    std::string m_strId;
    std::string m_strScreenName;
    std::string m_strProfileImageUrl;

    // A member missing or of another type (or a value that is no object) reads as empty text.
    void Parse(const Json::Value& object);
    Json::Value toJSON() const;
};

enum SINA_WEIBO_MESSAGE_TYPE {
    SINA_WEIBO_MESSAGE_INVITE = 0,
    // Kept out of Weibo.
    SINA_WEIBO_MESSAGE_LOCAL = 6,
};

struct QOR_SINA_WEIBO_SEND_MESSAGE_DATA {
    QOR_SINA_WEIBO_SEND_MESSAGE_DATA() = default;
    explicit QOR_SINA_WEIBO_SEND_MESSAGE_DATA(SINA_WEIBO_MESSAGE_TYPE type) : m_eType(type) {}
    QOR_SINA_WEIBO_SEND_MESSAGE_DATA(SINA_WEIBO_MESSAGE_TYPE type, std::string nickName,
                                     std::string levelId, int levelScore)
        : m_eType(type),
          m_strNickName(std::move(nickName)),
          m_strLevelId(std::move(levelId)),
          m_iLevelScore(levelScore) {}

    std::string GetLevelScore() const { return std::to_string(m_iLevelScore); }
    bool GetSendSinaWeibo() const { return m_eType != SINA_WEIBO_MESSAGE_LOCAL; }

    SINA_WEIBO_MESSAGE_TYPE m_eType = SINA_WEIBO_MESSAGE_INVITE;
    std::string m_strNickName;
    std::string m_strLevelId;
    int m_iLevelScore = 0;
};

class IKQSocialWeiboSinaDelegate {
public:
    virtual void OnLoginResult(bool ok, const std::string& text) = 0;
    virtual void OnLogoutResult(bool ok, const std::string& text) = 0;
    virtual void OnUserProfile(bool ok, const std::string& text,
                               const QorSinaWeibo_UserInfo& user) = 0;
    virtual void OnFriends(bool ok, const std::string& text,
                           const std::vector<QorSinaWeibo_UserInfo>& friends) = 0;
    virtual void OnInviteSent(bool ok, const std::string& text) = 0;
    virtual void OnStoryPosted(bool ok, const std::string& text) = 0;

protected:
    ~IKQSocialWeiboSinaDelegate() = default;
};
