/*
 * Reads single members of a JSON row and falls back to 0 or the empty text.
 */
#include "KQTableRow.h"

#include "libQorSDK/core/internal/QorLog.h"

namespace {

const Json::Value& Member(const Json::Value& row, const char* key) {
    // Static because a reference to it is returned.
    static const Json::Value missing;
    return row.isObject() ? row[key] : missing;
}

}  // namespace

int KQRowInt(const Json::Value& row, const char* key) {
    const Json::Value& value = Member(row, key);
    // JsonCpp counts null as convertible, so a missing member gives 0 without a log line.
    if (!value.isConvertibleTo(Json::intValue)) {
        QorLog(2, "table row: member %s is not an integer", key);
        return 0;
    }
    return value.asInt();
}

std::string KQRowString(const Json::Value& row, const char* key) {
    const Json::Value& value = Member(row, key);
    if (!value.isConvertibleTo(Json::stringValue)) {
        QorLog(2, "table row: member %s is not a text", key);
        return std::string();
    }
    return value.asString();
}
