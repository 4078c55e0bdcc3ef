#pragma once
// What the Google+ bridge hands back: its user record and the callback interface its owner
// registers. The bridge calls the delegate on the main thread.

#include <string>
#include <vector>

#include "libQorSDK/core/internal/IJsonSerializable.h"

// One Google+ user ("user_id", "user_displayname", "user_image", "user_gender",
// "user_language", "user_email", "user_installed"). Parse ignores a value that is not an
// object; a member missing or of another type reads as empty (false); it logs the image URL.
struct QorGooglePlus_UserInfo : public IJsonSerializable {
    std::string m_strUserId;
    std::string m_strDisplayName;
    std::string m_strImage;
    std::string m_strEmail;
    std::string m_strGender;
    std::string m_strLanguage;
    bool m_bInstalled = false;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};

class QorIGooglePlusDelegate {
public:
    virtual void OnAuthCallback(bool ok, const std::string& message) = 0;
    virtual void OnUnregisterCallback(bool ok, const std::string& message) = 0;
    virtual void OnGetUserInfoCallback(bool ok, const std::string& message,
                                       const QorGooglePlus_UserInfo& profile) = 0;
    virtual void OnGetFriendsCallback(bool ok, const std::string& message,
                                      const std::vector<QorGooglePlus_UserInfo>& friends) = 0;
    virtual void OnSendMessageCallback(bool ok, const std::string& message) = 0;
    virtual void OnShareCallback(bool ok, const std::string& message) = 0;
    virtual void OnPersonInfoCallback(bool ok, const std::string& userId,
                                      const QorGooglePlus_UserInfo* info) = 0;

protected:
    ~QorIGooglePlusDelegate() = default;
};
