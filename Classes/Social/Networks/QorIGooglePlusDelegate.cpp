/*
 * Converts a Google+ user to JSON and back; the readers of the Google+ answers use this same
 * Parse, so its keys are also those the Java side must send.
 */
#include "QorIGooglePlusDelegate.h"

#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

Json::Value QorGooglePlus_UserInfo::toJSON() const {
    Json::Value value(Json::objectValue);
    value["user_id"] = m_strUserId;
    value["user_displayname"] = m_strDisplayName;
    value["user_image"] = m_strImage;
    value["user_gender"] = m_strGender;
    value["user_language"] = m_strLanguage;
    value["user_email"] = m_strEmail;
    value["user_installed"] = m_bInstalled;
    return value;
}

void QorGooglePlus_UserInfo::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    // Every field is overwritten, a missing member with empty, so a reused record keeps nothing of
    // its former user.
    m_strUserId = JsonMemberText(value, "user_id");
    m_strDisplayName = JsonMemberText(value, "user_displayname");
    m_strImage = JsonMemberText(value, "user_image");
    m_strGender = JsonMemberText(value, "user_gender");
    m_strLanguage = JsonMemberText(value, "user_language");
    m_strEmail = JsonMemberText(value, "user_email");
    m_bInstalled = JsonMemberFlag(value, "user_installed");
    QorLog(0, "User photo url: %s", m_strImage.c_str());
}
