/*
 * Converts texts to and from escaped forms, one byte at a time. Only StringFromTable leaves the
 * scan to ReplaceStrAll. Malformed escapes are not reported.
 */
#include "KQStringEscape.h"

#include "KQStringEdit.h"
#include "KQStringFormat.h"

namespace {

bool IsAsciiAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

char EscapedCharacter(char c) {
    switch (c) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return c;
    }
}

}  // namespace

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string UriEncode(const std::string& text) {
    std::string result;
    for (const char c : text) {
        if (IsAsciiAlphanumeric(c)) {
            result += c;
        } else {
            // The cast keeps the byte between 0 and 255. A negative char would widen to a negative
            // int and print eight digits, "%FFFFFFC3" instead of "%C3".
            result += FormatStr("%%%02X", static_cast<unsigned char>(c));
        }
    }
    return result;
}

std::string UriDecode(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: in "a%4" the "%" is at 1, and 1 + 2 is not below
        // the size 3, so it is copied.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, the letter "A".
                result += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

std::string ParseEscapeString(const char* text) {
    std::string result;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != '\\') {
            result += *c;
        } else if (*++c == '\0') {
            // The backslash was the last character; going on would step past the terminator.
            break;
        } else {
            result += EscapedCharacter(*c);
        }
    }
    return result;
}

std::string StringFromTable(const std::string& text) {
    std::string result = text;
    ReplaceStrAll(result, "\\n", "\n");
    return result;
}
