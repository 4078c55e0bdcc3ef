/*
 * Reads the Graph API texts of the Facebook SDK into the delegate's records. The profile is a bare
 * object, whereas friends, invitable friends and requests come as an object with a "data" array,
 * so those three share ParseDataArray and differ in the function that reads one element. Both
 * paths pass through ParseObject, which refuses and logs a text that is no object. The caller's
 * record or list is written only once nothing can be refused any more.
 */
#include "QorFacebookReplies.h"

#include <json/json.h>

#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// "picture" -> "data" -> "url", when both levels are objects.
std::string PictureUrl(const Json::Value& object) {
    // Each level is tested before the next lookup, since JsonCpp accepts a member name on an
    // object or null value only. With "picture" given as a plain text the result is empty, not an
    // error.
    const Json::Value& picture = object["picture"];
    if (!picture.isObject() || !picture["data"].isObject()) {
        return std::string();
    }
    return JsonMemberText(picture["data"], "url");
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
bool ParseDataArray(const std::string& json, const char* what, std::vector<Item>& out, Read read) {
    Json::Value root;
    if (!ParseObject(json, what, root)) {
        return false;
    }
    const Json::Value& data = root["data"];
    // An answer without "data", such as {"error":{}}, stops here, while {"data":[]} succeeds and
    // empties the list.
    if (!data.isArray()) {
        QorLog(2, "Facebook %s: \"data\" is not an array", what);
        return false;
    }
    // A skipped element does not fail the answer: [{"id":"1"}, 5, {"id":"2"}] gives two items,
    // logs element 1 and returns true.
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
    // No member is required, so {} still returns true; each field is assigned, which clears what a
    // reused record held.
    out.m_strId = JsonMemberText(root, "id");
    out.m_strName = JsonMemberText(root, "name");
    out.m_strFirstName = JsonMemberText(root, "first_name");
    out.m_strLastName = JsonMemberText(root, "last_name");
    out.m_strLink = JsonMemberText(root, "link");
    out.m_strGender = JsonMemberText(root, "gender");
    out.m_strLocale = JsonMemberText(root, "locale");
    out.m_strEmail = JsonMemberText(root, "email");
    out.m_strPicUrl = PictureUrl(root);
    out.m_bInstalled = JsonMemberFlag(root, "installed");
    return true;
}

bool ParseFacebookFriends(const std::string& json, std::vector<QorSocialBasicUserInfo>& out) {
    return ParseDataArray(json, "friends", out, [](const Json::Value& element) {
        QorSocialBasicUserInfo info;
        info.m_strId = JsonMemberText(element, "id");
        info.m_strName = JsonMemberText(element, "name");
        info.m_strPicUrl = PictureUrl(element);
        info.m_bInstalled = JsonMemberFlag(element, "installed");
        return info;
    });
}

bool ParseFacebookInvitableFriends(const std::string& json,
                                   std::vector<QorFacebookInviteInfo>& out) {
    return ParseDataArray(json, "invitable friends", out, [](const Json::Value& element) {
        // The values fill the struct by position, so their order must follow its declaration: id,
        // name, picture address.
        return QorFacebookInviteInfo{JsonMemberText(element, "id"), JsonMemberText(element, "name"),
                                     PictureUrl(element)};
    });
}

bool ParseFacebookRequests(const std::string& json, std::vector<QorFacebookIncomingRequest>& out) {
    return ParseDataArray(json, "requests", out, [](const Json::Value& element) {
        QorFacebookIncomingRequest request;
        request.m_strRequestId = JsonMemberText(element, "id");
        request.m_strMessage = JsonMemberText(element, "message");
        request.m_strData = JsonMemberText(element, "data");
        request.m_strCreateTime = JsonMemberText(element, "created_time");
        // A request without a sender object is kept, with both sender fields empty.
        if (element["from"].isObject()) {
            request.m_strSenderId = JsonMemberText(element["from"], "id");
            request.m_strSenderName = JsonMemberText(element["from"], "name");
        }
        if (element["to"].isObject()) {
            request.m_strReceiverId = JsonMemberText(element["to"], "id");
            request.m_strReceiverName = JsonMemberText(element["to"], "name");
        }
        return request;
    });
}
