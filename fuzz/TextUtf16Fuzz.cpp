// The conversion of texts between the Java side (UTF-16) and native code (UTF-8): any bytes
// become UTF-16 that converts back to UTF-8 (U+0000 aside) and round-trips; any UTF-16 units
// that convert to UTF-8 come back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "libQorSDK/core/internal/QorUtf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string units = QorUtf8ToUtf16(bytes);
    std::string utf8;
    if (QorUtf16ToUtf8(units, utf8)) {
        if (QorUtf8ToUtf16(utf8) != units) {
            std::abort();
        }
    } else if (bytes.find('\0') == std::string::npos) {
        std::abort();
    }

    std::u16string raw(size / 2, u'\0');
    for (size_t i = 0; i < raw.size(); ++i) {
        raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    std::string converted;
    if (QorUtf16ToUtf8(raw, converted) && QorUtf8ToUtf16(converted) != raw) {
        std::abort();
    }
    return 0;
}
