#include "QorGooglePlusReplies.h"

#include <json/json.h>

#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

QorGooglePlus_UserInfo ReadProfile(const Json::Value& object) {
    QorGooglePlus_UserInfo info;
    info.m_strUserId = JsonMemberText(object, "user_id");
    info.m_strDisplayName = JsonMemberText(object, "user_displayname");
    info.m_strImage = JsonMemberText(object, "user_image");
    info.m_strGender = JsonMemberText(object, "user_gender");
    info.m_strLanguage = JsonMemberText(object, "user_language");
    info.m_strEmail = JsonMemberText(object, "user_email");
    info.m_bInstalled = JsonMemberFlag(object, "user_installed");
    QorLog(0, "User photo url: %s", info.m_strImage.c_str());
    return info;
}

}  // namespace

QorGooglePlus_UserInfo ParseGooglePlusProfile(const std::string& json) {
    Json::Value root;
    if (!ParseJsonText(json, root, false) || !root.isObject()) {
        QorLog(2, "Google+ profile: the answer is not a JSON object");
        return QorGooglePlus_UserInfo();
    }
    return ReadProfile(root);
}

std::vector<QorGooglePlus_UserInfo> ParseGooglePlusFriends(const std::string& json) {
    Json::Value root;
    if (!ParseJsonText(json, root, false) || !root.isArray()) {
        QorLog(2, "Google+ friends: the answer is not a JSON array");
        return {};
    }
    std::vector<QorGooglePlus_UserInfo> friends;
    for (Json::ArrayIndex index = 0; index < root.size(); ++index) {
        if (!root[index].isObject()) {
            QorLog(2, "Google+ friends: element %u is not an object, skipped", index);
            continue;
        }
        friends.push_back(ReadProfile(root[index]));
    }
    return friends;
}
