#include "KQSinaWeiboTypes.h"

namespace {

std::string Text(const Json::Value& object, const char* key) {
    const Json::Value& member = object[key];
    return member.isString() ? member.asString() : std::string();
}

}  // namespace

void QorSinaWeibo_UserInfo::Parse(const Json::Value& object) {
    if (!object.isObject()) {
        *this = QorSinaWeibo_UserInfo();
        return;
    }
    m_strId = Text(object, "idstr");
    m_strScreenName = Text(object, "screen_name");
    m_strProfileImageUrl = Text(object, "profile_image_url");
}

Json::Value QorSinaWeibo_UserInfo::toJSON() const {
    Json::Value object(Json::objectValue);
    object["id"] = m_strId;
    object["screen_name"] = m_strScreenName;
    object["profile_image_url"] = m_strProfileImageUrl;
    return object;
}
