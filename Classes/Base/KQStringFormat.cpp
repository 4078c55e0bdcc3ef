/*
 * Builds strings from printf formats through a fixed stack buffer, and fills translated texts by
 * plain replacement instead of formatting.
 */
#include "KQStringFormat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr std::size_t kFormatLimit = 0x4000;

}  // namespace

std::string FormatStr(const char* format, ...) {
    char buffer[kFormatLimit + 1] = {};
    va_list arguments;
    va_start(arguments, format);
    // The limit passed includes the terminator, hence at most 0x4000 - 1 characters; a longer text
    // is cut without a log line.
    const int length = std::vsnprintf(buffer, kFormatLimit, format, arguments);
    va_end(arguments);
    if (length < 0) {
        QorLog(2, "FormatStr: cannot format \"%s\"", format);
        return std::string();
    }
    return std::string(buffer);
}

std::string ConvertToStr(int value) {
    return FormatStr("%d", value);
}

std::string LocalizedStr(const char* key) {
    return std::string(key);
}

std::string FillPlaceholders(std::string text, const std::vector<std::string>& values) {
    std::string::size_type from = 0;
    for (const std::string& value : values) {
        // npos is the largest value, so min picks the earlier placeholder, or the only one
        // present.
        const std::string::size_type at = std::min(text.find("%s", from), text.find("%d", from));
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, value);
        // Goes on behind the inserted value, so a "%d" inside a value is not filled by the next
        // one.
        from = at + value.size();
    }
    return text;
}
