// The JSON reader every stored record and package file goes through: ParseJsonText (with and
// without comments) and QorJsonReader over a file. A parsed value's styled text, the form
// records are stored in, must parse again and give the same text.

#include <json/value.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/StringFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz_support::Bytes(data, size);
    testing_support::StringFile file("input.json", text);
    Json::Value fromFile;
    QorJsonReader(&file).Parse(fromFile);

    Json::Value withComments;
    ParseJsonText(text, withComments, true);
    Json::Value value;
    if (!ParseJsonText(text.data(), text.data() + text.size(), value, false)) {
        return 0;
    }
    const std::string styled = StyledJsonText(value);
    Json::Value again;
    if (!ParseJsonText(styled, again, false) || StyledJsonText(again) != styled) {
        fuzz_support::Finding("a value's styled text does not parse back to the same text");
    }
    return 0;
}
