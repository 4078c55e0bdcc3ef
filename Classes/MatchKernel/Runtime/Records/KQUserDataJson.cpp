/*
 * Reads members and elements of a jsoncpp value as plain C++ values. Named reads fetch the member
 * through KQUserDataMember, array reads through Element, and both fall back to jsoncpp's shared
 * null value. Each typed read then tests convertibility before converting, because the library's
 * own conversions raise an error on a value that does not fit. KQUserDataParseId stands apart and
 * turns member names into numeric ids.
 */
#include "KQUserDataJson.h"

#include <charconv>

#include "libQorSDK/core/internal/QorLog.h"

namespace {

const Json::Value& Element(const Json::Value& array, Json::ArrayIndex index) {
    return array.isArray() ? array[index] : Json::Value::nullSingleton();
}

}  // namespace

const Json::Value& KQUserDataMember(const Json::Value& value, const char* key) {
    // The value is const, so a missing key gives null instead of being inserted. The object test
    // comes first because a key lookup on a number or text is an error in jsoncpp.
    return value.isObject() ? value[key] : Json::Value::nullSingleton();
}

int32_t KQUserDataInt(const Json::Value& value, const char* key) {
    const Json::Value& member = KQUserDataMember(value, key);
    // Null converts to 0, so a missing member passes without a log line. A real such as 3.7 is cut
    // to 3, while the text "12" or a number beyond 32 bits is refused.
    if (!member.isConvertibleTo(Json::intValue)) {
        QorLog(2, "player data: member %s is not an integer", key);
        return 0;
    }
    return member.asInt();
}

bool KQUserDataBool(const Json::Value& value, const char* key) {
    const Json::Value& member = KQUserDataMember(value, key);
    if (!member.isConvertibleTo(Json::booleanValue)) {
        QorLog(2, "player data: member %s is not a boolean", key);
        return false;
    }
    return member.asBool();
}

std::string KQUserDataString(const Json::Value& value, const char* key) {
    const Json::Value& member = KQUserDataMember(value, key);
    // Numbers and booleans are turned into text as well; arrays and objects are refused.
    if (!member.isConvertibleTo(Json::stringValue)) {
        QorLog(2, "player data: member %s is not a text", key);
        return std::string();
    }
    return member.asString();
}

int32_t KQUserDataElementInt(const Json::Value& array, Json::ArrayIndex index) {
    const Json::Value& element = Element(array, index);
    return element.isConvertibleTo(Json::intValue) ? element.asInt() : 0;
}

bool KQUserDataElementBool(const Json::Value& array, Json::ArrayIndex index) {
    const Json::Value& element = Element(array, index);
    return element.isConvertibleTo(Json::booleanValue) && element.asBool();
}

bool KQUserDataParseId(const std::string& name, int32_t& id) {
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, id);
    // The stop test refuses trailing characters: "12" gives 12, "12a" fails. A number beyond 32
    // bits fails through the error code. After "12a" the id already holds 12, so it has meaning
    // only when the result is true.
    return error == std::errc() && stop == end && !name.empty();
}
