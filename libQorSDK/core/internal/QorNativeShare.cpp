/*
 * Converts share info between a JSON object and four text fields. parse fills a temporary and
 * assigns it only when every member fits, so a refused value leaves the object as it was.
 */
#include "QorNativeShare.h"

#include <iterator>

#include "QorLog.h"

namespace {

// The order must match the fields array in parse, which is paired with it by index.
constexpr const char* kKeys[] = {"title", "content", "url", "image"};

}  // namespace

bool QorNativeShare::QorNativeShareInfo::parse(const Json::Value& value) {
    if (!value.isObject()) {
        QorLog(2, "QorNativeShareInfo::parse, the share info is no object");
        return false;
    }
    QorNativeShareInfo read;
    std::string* const fields[] = {&read.title, &read.content, &read.url, &read.image};
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        const Json::Value& member = value[kKeys[i]];
        // A missing member reads as null, and asString turns null into empty text.
        if (!member.isNull() && !member.isString()) {
            QorLog(2, "QorNativeShareInfo::parse, \"%s\" of the share info is no text", kKeys[i]);
            return false;
        }
        *fields[i] = member.asString();
    }
    *this = std::move(read);
    return true;
}

Json::Value QorNativeShare::QorNativeShareInfo::toJSON() const {
    // Writes all four members, so a parsed {"title": "Hi"} comes back with three empty texts
    // added.
    Json::Value json(Json::objectValue);
    json["title"] = title;
    json["content"] = content;
    json["url"] = url;
    json["image"] = image;
    return json;
}
