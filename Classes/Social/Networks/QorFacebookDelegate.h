#pragma once
// What the Facebook bridge hands back: its records and the callback interface its owner
// registers. The bridge calls the delegate on the main thread.

#include <cstdint>
#include <string>
#include <vector>

using QOR_FB_ERROR_CODE = int32_t;
using QOR_FB_SESSION_STATE = int32_t;

// The player's profile ("fb_id", "name", "email", "fname", "lname", "gender", "locale",
// "pic_url", "link").
struct QorSocialUserInfo {
    std::string m_strId;
    std::string m_strName;
    std::string m_strEmail;
    std::string m_strFirstName;
    std::string m_strLastName;
    std::string m_strGender;
    std::string m_strLocale;
    std::string m_strPicUrl;
    std::string m_strLink{};
};

// A friend who may play ("fb_id", "name", "installed", "pic_url").
struct QorSocialBasicUserInfo {
    std::string m_strId;
    std::string m_strName;
    bool m_bInstalled = false;
    std::string m_strPicUrl;
};

// A friend who can be invited.
struct QorFacebookInviteInfo {
    std::string m_strId;
    std::string m_strName;
    std::string m_strPicUrl;
};

// An app request sent to the player ("request_id", "sender_id", "data": a JSON text), with
// what else the SDK tells of it.
struct QorFacebookIncomingRequest {
    std::string m_strRequestId;
    std::string m_strSenderId;
    std::string m_strData;
    std::string m_strSenderName{};
    std::string m_strMessage{};
    std::string m_strCreateTime{};
    std::string m_strReceiverId{};
    std::string m_strReceiverName{};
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
