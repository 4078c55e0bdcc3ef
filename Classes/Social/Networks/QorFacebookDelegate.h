#pragma once
// What the Facebook bridge hands back: its records and the callback interface its owner
// registers. The bridge calls the delegate on the main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/IJsonSerializable.h"

using QOR_FB_ERROR_CODE = int32_t;
using QOR_FB_SESSION_STATE = int32_t;

// A friend who may play. JSON form: "fb_id", "name", "pic_url", "installed". Parse ignores a
// value that is not an object; a member missing or of another type reads as empty (false).
struct QorSocialBasicUserInfo : public IJsonSerializable {
    std::string m_strId;
    std::string m_strName;
    std::string m_strPicUrl;
    bool m_bInstalled = false;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};

// The player's profile: the basic record and "fname", "lname", "link", "gender", "locale",
// "email".
struct QorSocialUserInfo : public QorSocialBasicUserInfo {
    std::string m_strFirstName;
    std::string m_strLastName;
    std::string m_strLink;
    std::string m_strGender;
    std::string m_strLocale;
    std::string m_strEmail;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};

// A friend who can be invited.
struct QorFacebookInviteInfo {
    std::string m_strId;
    std::string m_strName;
    std::string m_strPicUrl;
};

// An app request sent to the player, with what else the SDK tells of it ("data" is a JSON
// text). JSON form of the first six: "request_id", "sender_id", "sender_name", "msg", "data",
// "create_time"; Parse reads them as the user records read theirs.
struct QorFacebookIncomingRequest : public IJsonSerializable {
    std::string m_strRequestId;
    std::string m_strSenderId;
    std::string m_strSenderName;
    std::string m_strMessage;
    std::string m_strData;
    std::string m_strCreateTime;
    std::string m_strReceiverId;
    std::string m_strReceiverName;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};

class QorFacebookDelegate {
public:
    // Result codes the delegate relies on.
    static constexpr QOR_FB_ERROR_CODE kSessionOpened = 200;
    static constexpr QOR_FB_ERROR_CODE kSessionClosed = 202;
    static constexpr QOR_FB_ERROR_CODE kUserDetailReceived = 211;
    static constexpr QOR_FB_ERROR_CODE kStoryPosted = 302;
    static constexpr QOR_FB_ERROR_CODE kListReceived = 651;
    static constexpr QOR_FB_ERROR_CODE kRequestsFetched = 703;
    static constexpr QOR_FB_ERROR_CODE kRequestDeleted = 801;

    virtual ~QorFacebookDelegate() = default;

    virtual void fbSessionCallback(QOR_FB_ERROR_CODE, const std::string&) {}
    // The profile is null unless the code is kUserDetailReceived.
    virtual void fbUserDetailCallback(QOR_FB_ERROR_CODE, const std::string&,
                                      const QorSocialUserInfo*) {}
    virtual void fbMessageCallback(QOR_FB_ERROR_CODE, const std::string&) {}
    // The lists are null when none came.
    virtual void fbFriendsCallback(QOR_FB_ERROR_CODE, const std::string&,
                                   const std::vector<QorSocialBasicUserInfo>*) {}
    virtual void fbInvitableFriendsCallback(QOR_FB_ERROR_CODE, const std::string&,
                                            const std::vector<QorFacebookInviteInfo>*) {}
    virtual void fbSendRequestCallback(QOR_FB_ERROR_CODE, const std::string&,
                                       const std::vector<std::string>*) {}
    virtual void fbRecieveRequestCallback(QOR_FB_ERROR_CODE, const std::string&,
                                          const std::vector<QorFacebookIncomingRequest>*) {}
    virtual void fbDeleteRequestCallback(QOR_FB_ERROR_CODE, const std::string&,
                                         const std::string&) {}
    virtual void fbPublishPermissionCallback(bool) {}

    // The newer reports, each with the Java side's own code; the game acts on the ones above.
    virtual void FBCallbackLogin(QOR_FB_ERROR_CODE, const std::string&) {}
    virtual void FBCallbackLogout(QOR_FB_ERROR_CODE, const std::string&) {}
    virtual void FBCallbackSessionStateChange(QOR_FB_ERROR_CODE, const std::string&,
                                              QOR_FB_SESSION_STATE) {}
    virtual void FBCallbackUserDetail(QOR_FB_ERROR_CODE, const std::string&,
                                      const QorSocialUserInfo*) {}
    virtual void FBCallbackFriends(QOR_FB_ERROR_CODE, const std::string&,
                                   const std::vector<QorSocialBasicUserInfo>*) {}
    virtual void FBCallbackInvitableFriends(QOR_FB_ERROR_CODE, const std::string&,
                                            const std::vector<QorFacebookInviteInfo>*) {}
    virtual void FBCallbackFetchRequests(QOR_FB_ERROR_CODE, const std::string&,
                                         const std::vector<QorFacebookIncomingRequest>*) {}
    virtual void FBCallbackDeleteRequests(QOR_FB_ERROR_CODE, const std::string&,
                                          const std::string&) {}
    virtual void FBCallbackCustomStory(QOR_FB_ERROR_CODE, const std::string&) {}
    virtual void FBCallbackShare(QOR_FB_ERROR_CODE, const std::string&) {}
    virtual void FBCallbackSendRequests(QOR_FB_ERROR_CODE, const std::string&,
                                        const std::vector<std::string>*) {}
};
