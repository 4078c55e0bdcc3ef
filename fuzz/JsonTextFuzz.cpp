// The JSON reader every stored record and package file goes through: ParseJsonText (with and
// without comments) and QorJsonReader over a file. A parsed value's styled text, the form
// records are stored in, must parse again and give the same text. Texts that are not UTF-8
// or hold a NUL byte are left out of that check: the JSON library's writer does not keep
// their bytes (nor member names past a NUL).

#include <json/value.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/StringFile.h"

namespace {

// The length of the UTF-8 sequence the byte starts; 0 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    return (lead & 0xF8) == 0xF0 ? 4 : 0;
}

// Whether the text is well-formed UTF-8 without NUL: complete sequences of the shortest form,
// no surrogates, nothing above U+10FFFF.
bool IsUtf8WithoutNul(const std::string& text) {
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = SequenceLength(lead);
        if (lead == 0 || length == 0 || i + length > text.size()) {
            return false;
        }
        uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3Fu);
        }
        if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz_support::Bytes(data, size);
    testing_support::StringFile file("input.json", text);
    Json::Value fromFile;
    QorJsonReader(&file).Parse(fromFile);

    Json::Value withComments;
    ParseJsonText(text, withComments, true);
    Json::Value value;
    if (!ParseJsonText(text.data(), text.data() + text.size(), value, false) ||
        !IsUtf8WithoutNul(text)) {
        return 0;
    }
    const std::string styled = StyledJsonText(value);
    Json::Value again;
    if (!ParseJsonText(styled, again, false) || StyledJsonText(again) != styled) {
        fuzz_support::Finding("a value's styled text does not parse back to the same text");
    }
    return 0;
}
