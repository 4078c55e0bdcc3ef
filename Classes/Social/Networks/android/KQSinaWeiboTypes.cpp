/*
 * Moves a Weibo user between JSON and the struct. Parse reads the id from "idstr" but toJSON
 * writes "id", so the two formats are not interchangeable.
 */
#include "KQSinaWeiboTypes.h"

#include "libQorSDK/core/internal/QorJsonText.h"

void QorSinaWeibo_UserInfo::Parse(const Json::Value& object) {
    m_strId = JsonMemberText(object, "idstr");
    m_strScreenName = JsonMemberText(object, "screen_name");
    m_strProfileImageUrl = JsonMemberText(object, "profile_image_url");
}

Json::Value QorSinaWeibo_UserInfo::toJSON() const {
    Json::Value object(Json::objectValue);
    object["id"] = m_strId;
    object["screen_name"] = m_strScreenName;
    object["profile_image_url"] = m_strProfileImageUrl;
    return object;
}
