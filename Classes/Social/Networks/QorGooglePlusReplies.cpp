/*
 * Turns the Google+ answers into user records: a profile text must be one object, a friends text a
 * bare array with no wrapper around it. Both go through ReadProfile, which lets the record parse
 * itself. There is no failure flag, so a refused list looks to the caller the same as an empty
 * one.
 */
#include "QorGooglePlusReplies.h"

#include <json/json.h>

#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

QorGooglePlus_UserInfo ReadProfile(const Json::Value& object) {
    QorGooglePlus_UserInfo info;
    info.Parse(object);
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
        // Skipped elements leave no gap, so a friend's index here may be lower than in the answer.
        friends.push_back(ReadProfile(root[index]));
    }
    return friends;
}
