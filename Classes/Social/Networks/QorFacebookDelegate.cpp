/*
 * Converts the Facebook records to JSON and back under keys that differ in part from those of the
 * SDK's answers ("fb_id" here, "id" there). Each toJSON has a Parse that reads the same keys, so a
 * key changed in one must change in the other or the value comes back empty. The profile record
 * builds on the basic one in both directions.
 */
#include "QorFacebookDelegate.h"

#include "libQorSDK/core/internal/QorJsonText.h"

Json::Value QorSocialBasicUserInfo::toJSON() const {
    Json::Value value(Json::objectValue);
    value["fb_id"] = m_strId;
    value["name"] = m_strName;
    value["pic_url"] = m_strPicUrl;
    value["installed"] = m_bInstalled;
    return value;
}

void QorSocialBasicUserInfo::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    m_strId = JsonMemberText(value, "fb_id");
    m_strName = JsonMemberText(value, "name");
    m_strPicUrl = JsonMemberText(value, "pic_url");
    m_bInstalled = JsonMemberFlag(value, "installed");
}

Json::Value QorSocialUserInfo::toJSON() const {
    Json::Value value = QorSocialBasicUserInfo::toJSON();
    value["fname"] = m_strFirstName;
    value["lname"] = m_strLastName;
    value["link"] = m_strLink;
    value["gender"] = m_strGender;
    value["locale"] = m_strLocale;
    value["email"] = m_strEmail;
    return value;
}

void QorSocialUserInfo::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    // The base is named explicitly because Parse is virtual: a plain call would come back here
    // without end.
    QorSocialBasicUserInfo::Parse(value);
    m_strFirstName = JsonMemberText(value, "fname");
    m_strLastName = JsonMemberText(value, "lname");
    m_strLink = JsonMemberText(value, "link");
    m_strGender = JsonMemberText(value, "gender");
    m_strLocale = JsonMemberText(value, "locale");
    m_strEmail = JsonMemberText(value, "email");
}

Json::Value QorFacebookIncomingRequest::toJSON() const {
    Json::Value value(Json::objectValue);
    value["request_id"] = m_strRequestId;
    value["sender_id"] = m_strSenderId;
    value["sender_name"] = m_strSenderName;
    value["msg"] = m_strMessage;
    value["data"] = m_strData;
    value["create_time"] = m_strCreateTime;
    return value;
}

// The receiver's id and name are in neither toJSON nor Parse, so a round trip loses them, and
// parsing into a used record leaves its old receiver in place.
void QorFacebookIncomingRequest::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    m_strRequestId = JsonMemberText(value, "request_id");
    m_strSenderId = JsonMemberText(value, "sender_id");
    m_strSenderName = JsonMemberText(value, "sender_name");
    m_strMessage = JsonMemberText(value, "msg");
    m_strData = JsonMemberText(value, "data");
    m_strCreateTime = JsonMemberText(value, "create_time");
}
