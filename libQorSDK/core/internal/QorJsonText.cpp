#include "QorJsonText.h"

#include <cstring>

// The styled writer and the classic reader fix the stored byte layout; their newer
// replacements write different whitespace, so the deprecated pair is used on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

std::string StyledJsonText(const Json::Value& value) {
    Json::StyledWriter writer;
    return writer.write(value);
}

bool ParseJsonText(const char* begin, const char* end, Json::Value& out, bool collectComments) {
    Json::Reader reader;
    Json::Value parsed;
    // The reader throws instead of answering false when the nesting passes its stack limit.
    try {
        if (!reader.parse(begin, end, parsed, collectComments)) {
            return false;
        }
    } catch (const Json::Exception&) {
        return false;
    }
    out.swap(parsed);
    return true;
}

#pragma GCC diagnostic pop

std::string CompactJsonText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // A "//" comment kept from parsed text would swallow the rest of the single line.
    builder["commentStyle"] = "None";
    return Json::writeString(builder, value);
}

std::string CompactJsonLine(const Json::Value& value) {
    return CompactJsonText(value) + "\n";
}

bool ParseJsonText(const std::string& text, Json::Value& out, bool collectComments) {
    return ParseJsonText(text.data(), text.data() + text.size(), out, collectComments);
}

std::string JsonMemberText(const Json::Value& object, const char* key) {
    const Json::Value* member = object.isObject() ? object.find(key, key + strlen(key)) : nullptr;
    return member != nullptr && member->isString() ? member->asString() : std::string();
}

bool JsonMemberFlag(const Json::Value& object, const char* key) {
    const Json::Value* member = object.isObject() ? object.find(key, key + strlen(key)) : nullptr;
    return member != nullptr && member->isBool() && member->asBool();
}
