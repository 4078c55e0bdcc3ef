#include "QorFacebookReplies.h"

#include <json/json.h>

#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

std::string Text(const Json::Value& object, const char* key) {
    const Json::Value& member = object[key];
    return member.isString() ? member.asString() : std::string();
}

// "picture" -> "data" -> "url", when both levels are objects.
std::string PictureUrl(const Json::Value& object) {
    const Json::Value& picture = object["picture"];
    if (!picture.isObject() || !picture["data"].isObject()) {
        return std::string();
    }
    return Text(picture["data"], "url");
}

bool ParseObject(const std::string& json, const char* what, Json::Value& out) {
    if (!ParseJsonText(json, out, false) || !out.isObject()) {
        QorLog(2, "Facebook %s: the answer is not a JSON object", what);
        return false;
    }
    return true;
}

// Calls read for each object element of the answer's "data" array, in order.
template <class Item, class Read>
bool ParseDataArray(const std::string& json, const char* what, std::vector<Item>& out,
                    Read read) {
    Json::Value root;
    if (!ParseObject(json, what, root)) {
        return false;
    }
    const Json::Value& data = root["data"];
    if (!data.isArray()) {
        QorLog(2, "Facebook %s: \"data\" is not an array", what);
        return false;
    }
    std::vector<Item> items;
    for (Json::ArrayIndex index = 0; index < data.size(); ++index) {
        if (!data[index].isObject()) {
            QorLog(2, "Facebook %s: element %u is not an object, skipped", what, index);
            continue;
        }
        items.push_back(read(data[index]));
    }
    out.swap(items);
    return true;
}

}  // namespace

bool ParseFacebookProfile(const std::string& json, QorSocialUserInfo& out) {
    Json::Value root;
    if (!ParseObject(json, "profile", root)) {
        return false;
    }
    out.m_strId = Text(root, "id");
    out.m_strName = Text(root, "name");
    out.m_strFirstName = Text(root, "first_name");
    out.m_strLastName = Text(root, "last_name");
    out.m_strLink = Text(root, "link");
    out.m_strGender = Text(root, "gender");
    out.m_strLocale = Text(root, "locale");
    out.m_strEmail = Text(root, "email");
    out.m_strPicUrl = PictureUrl(root);
    return true;
}

bool ParseFacebookFriends(const std::string& json, std::vector<QorSocialBasicUserInfo>& out) {
    return ParseDataArray(json, "friends", out, [](const Json::Value& element) {
        QorSocialBasicUserInfo info;
        info.m_strId = Text(element, "id");
        info.m_strName = Text(element, "name");
        info.m_strPicUrl = PictureUrl(element);
        info.m_bInstalled = element["installed"].isBool() && element["installed"].asBool();
        return info;
    });
}

bool ParseFacebookInvitableFriends(const std::string& json,
                                   std::vector<QorFacebookInviteInfo>& out) {
    return ParseDataArray(json, "invitable friends", out, [](const Json::Value& element) {
        return QorFacebookInviteInfo{Text(element, "id"), Text(element, "name"),
                                     PictureUrl(element)};
    });
}

bool ParseFacebookRequests(const std::string& json, std::vector<QorFacebookIncomingRequest>& out) {
    return ParseDataArray(json, "requests", out, [](const Json::Value& element) {
        QorFacebookIncomingRequest request;
        request.m_strRequestId = Text(element, "id");
        request.m_strMessage = Text(element, "message");
        request.m_strData = Text(element, "data");
        request.m_strCreateTime = Text(element, "created_time");
        if (element["from"].isObject()) {
            request.m_strSenderId = Text(element["from"], "id");
            request.m_strSenderName = Text(element["from"], "name");
        }
        if (element["to"].isObject()) {
            request.m_strReceiverId = Text(element["to"], "id");
            request.m_strReceiverName = Text(element["to"], "name");
        }
        return request;
    });
}
