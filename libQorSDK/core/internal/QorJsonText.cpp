#include "QorJsonText.h"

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
    return reader.parse(begin, end, out, collectComments);
}

#pragma GCC diagnostic pop

std::string CompactJsonText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

bool ParseJsonText(const std::string& text, Json::Value& out, bool collectComments) {
    return ParseJsonText(text.data(), text.data() + text.size(), out, collectComments);
}
